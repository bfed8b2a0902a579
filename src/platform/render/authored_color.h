#pragma once
// Colours as people write them (colour pickers, "#F2B705", scene and material files) are
// sRGB-encoded; the renderer works in linear light. Every colour field of the render
// components and of material files is written the first way and turned into the second
// here, so a swatch picked on screen shows as that swatch.

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/core/color.h"

namespace gw {

// Alpha is coverage, not light: it passes through unchanged.
glm::vec4 LinearColor(const Color& authored);
glm::vec3 LinearRgb(const Color& authored);
Color AuthoredColor(glm::vec4 linear);
Color AuthoredColor(glm::vec3 linear);

}  // namespace gw
