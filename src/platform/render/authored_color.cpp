/*
 * Converts colours between their authored sRGB form and linear light, one channel at a time, with
 * alpha copied straight through in both directions.
 */
#include "platform/render/authored_color.h"

#include "platform/render/image.h"

namespace gw {

glm::vec3 LinearRgb(const Color& authored) {
    return {SrgbToLinearValue(authored.r), SrgbToLinearValue(authored.g),
            SrgbToLinearValue(authored.b)};
}

glm::vec4 LinearColor(const Color& authored) {
    return {LinearRgb(authored), authored.a};
}

Color AuthoredColor(glm::vec4 linear) {
    return {LinearToSrgbValue(linear.r), LinearToSrgbValue(linear.g), LinearToSrgbValue(linear.b),
            linear.a};
}

// A colour without alpha comes back fully opaque.
Color AuthoredColor(glm::vec3 linear) {
    return AuthoredColor(glm::vec4(linear, 1.0f));
}

}  // namespace gw
