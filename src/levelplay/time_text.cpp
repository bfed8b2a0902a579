#include "levelplay/time_text.h"

#include <algorithm>
#include <cmath>

namespace gw {
namespace {

// Stored times come from the preferences file, so any float may arrive here.
std::string TwoDigits(float value) {
    const double whole = std::isnan(value) ? 0.0 : std::floor(static_cast<double>(value));
    const long long shown = static_cast<long long>(std::clamp(whole, 0.0, 999999999.0));
    return (shown < 10 ? "0" : "") + std::to_string(shown);
}

}  // namespace

std::string TimeText(float minutes, float seconds) {
    return TwoDigits(minutes) + ":" + TwoDigits(seconds);
}

}  // namespace gw
