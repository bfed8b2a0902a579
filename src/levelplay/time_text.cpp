#include "levelplay/time_text.h"

#include <algorithm>
#include <cmath>

namespace gw {
namespace {

// Pads to two digits but never cuts: 7 gives "07", 123 gives "123", -1 gives "00".
std::string TwoDigits(long long shown) {
    shown = std::max(shown, 0LL);
    return (shown < 10 ? "0" : "") + std::to_string(shown);
}

// Stored times come from the preferences file, so any float may arrive here.
std::string TwoDigits(float value) {
    // NaN must go first: std::clamp would let it through, and converting it to an integer is
    // undefined.
    const double whole = std::isnan(value) ? 0.0 : std::floor(static_cast<double>(value));
    // The upper bound keeps the conversion in range even for infinity.
    return TwoDigits(static_cast<long long>(std::clamp(whole, 0.0, 999999999.0)));
}

}  // namespace

std::string TimeText(float minutes, float seconds) {
    return TwoDigits(minutes) + ":" + TwoDigits(seconds);
}

std::string ElapsedTimeText(int minutes, int seconds, int hundredths) {
    // The casts pick the integer overload; a plain int would be ambiguous between long long and
    // float.
    return TwoDigits(static_cast<long long>(minutes)) + " : " +
           TwoDigits(static_cast<long long>(seconds)) + " : " +
           TwoDigits(static_cast<long long>(hundredths));
}

}  // namespace gw
