/*
 * Takes at most one turn off an angle before limiting it: within 10 to 80, 400 becomes 40, but 800
 * becomes 440 and ends at 80.
 */
#include "cameras/clamp_angle.h"

#include <algorithm>

namespace gw {

float ClampAngle(float angle, float min, float max) {
    if (angle < -360) angle += 360;
    if (angle > 360) angle -= 360;
    return ClampBetween(angle, min, max);
}

float ClampBetween(float value, float min, float max) {
    return std::min(std::max(value, min), max);
}

}  // namespace gw
