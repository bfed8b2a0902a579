#pragma once
// Images made in code for materials; all tile seamlessly. Colours are linear, like
// material colours; the images hold them sRGB-encoded.

#include <cstdint>

#include "platform/render/image.h"

namespace gw {

// Soft blotches and fine grain around a base colour (dirt, gravel, concrete, asphalt).
// `variation` is the brightness swing, 0 (flat) to 1.
Image NoiseImage(int size, glm::vec4 base, float variation, std::uint32_t seed);

// Diagonal stripes alternating two colours (hazard markings); `pairs` stripes of each.
Image StripesImage(int size, int pairs, glm::vec4 first, glm::vec4 second);

// A board of `cells` x `cells` squares of two colours (test patterns, flags).
Image CheckerImage(int size, int cells, glm::vec4 first, glm::vec4 second);

}  // namespace gw
