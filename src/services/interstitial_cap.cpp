/*
 * Checks an interstitial request against three limits in turn and returns the first reason to hold
 * it back, or an empty string.
 */
#include "services/interstitial_cap.h"

namespace gw {

std::string InterstitialCap::HeldBack(InterstitialMoment moment, int levelsPlayed,
                                      double secondsSinceLast) const {
    // With freeLevels 3 the third level played is still held back; the fourth passes.
    if (freeLevels > 0 && levelsPlayed <= freeLevels) {
        return "none in the first " + std::to_string(freeLevels) + " levels played";
    }
    if (moment == InterstitialMoment::Retry && !onRetry) return "none on a retry";
    if (secondsSinceLast >= 0.0 && secondsSinceLast < minSeconds) {
        return "the last one showed " + std::to_string(static_cast<int>(secondsSinceLast)) +
               " s ago";
    }
    return "";
}

}  // namespace gw
