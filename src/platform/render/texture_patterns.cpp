/*
 * Fills square images pixel by pixel, from noise, diagonal bands or a board of squares. Shading
 * and blending happen on linear colours, and the sRGB encoding comes last, so that mixed pixels
 * average light and not encoded values.
 */
#include "platform/render/texture_patterns.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>

#include "platform/render/texture_noise.h"

namespace gw {

Image NoiseImage(int size, glm::vec4 base, float variation, std::uint32_t seed) {
    Image image(size, size);
    const TiledFractalNoise noise(4, 32, seed);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            float u = static_cast<float>(x) / size, v = static_cast<float>(y) / size;
            const float shade = Blotches(noise, u, v, x, y, variation, seed);
            // The shade scales the colour alone; alpha passes through unchanged.
            image.SetPixel(x, y, LinearToSrgb({glm::vec3(base) * shade, base.a}));
        }
    }
    return image;
}

Image StripesImage(int size, int pairs, glm::vec4 first, glm::vec4 second) {
    Image image(size, size);
    pairs = std::max(pairs, 1);
    constexpr int kSubsamples = 4;  // smooth stripe edges
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            float covered = 0;
            for (int s = 0; s < kSubsamples * kSubsamples; ++s) {
                float sx = x + (s % kSubsamples + 0.5f) / kSubsamples;
                float sy = y + (s / kSubsamples + 0.5f) / kSubsamples;
                // Crossing the whole image adds 2 * pairs to the band, an even number, so the
                // stripes meet at the edges. With size 128 and 2 pairs, each band is 32 pixels
                // along x.
                float band = (sx + sy) * 2.0f * pairs / size;
                covered += static_cast<int>(std::floor(band)) % 2 == 0 ? 1.0f : 0.0f;
            }
            image.SetPixel(
                x, y, LinearToSrgb(glm::mix(second, first, covered / (kSubsamples * kSubsamples))));
        }
    }
    return image;
}

Image CheckerImage(int size, int cells, glm::vec4 first, glm::vec4 second) {
    Image image(size, size);
    cells = std::max(cells, 1);
    glm::u8vec4 a = LinearToSrgb(first), b = LinearToSrgb(second);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Multiplying before dividing spreads the remainder: size 10 with 3 cells gives widths
            // of 4, 3 and 3.
            bool even = (x * cells / size + y * cells / size) % 2 == 0;
            image.SetPixel(x, y, even ? a : b);
        }
    }
    return image;
}

}  // namespace gw
