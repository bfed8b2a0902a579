#pragma once
// How often the game lets an interstitial show: not before the player has played a few
// levels, not when a level is retried, and not again within a stretch of play after the
// last one. The callers ask at every moment they used to; the cap decides.

#include <string>

namespace gw {

enum class InterstitialMoment {
    BetweenLevels,  // next level, back to the menu, the bell
    Retry,          // the same level again
};

struct InterstitialCap {
    int freeLevels = 0;       // levels played (won or lost) before the first may show
    bool onRetry = true;      // whether retrying a level may show one
    float minSeconds = 0.0f;  // of play from one interstitial to the next

    // Why an interstitial may not show now, for the log; empty when it may.
    // `secondsSinceLast` is negative when none has shown yet.
    std::string HeldBack(InterstitialMoment moment, int levelsPlayed,
                         double secondsSinceLast) const;
};

}  // namespace gw
