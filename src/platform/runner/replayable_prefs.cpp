/*
 * Fills a fresh MemoryPrefs with the values given; it replaces any earlier copy and leaves the
 * player's store untouched.
 */
#include "platform/runner/replayable_prefs.h"

namespace gw {

void ReplayablePrefs::UseCopy(const std::map<std::string, int>& ints,
                              const std::map<std::string, float>& floats) {
    copy_ = std::make_unique<MemoryPrefs>();
    for (const auto& [key, value] : ints) copy_->SetInt(key, value);
    for (const auto& [key, value] : floats) copy_->SetFloat(key, value);
}

}  // namespace gw
