/*
 * Converts between linear light and sRGB bytes, and builds smaller and flipped copies of pictures.
 * Pixels lie row after row in one byte vector, four bytes each. HalfSize decodes bytes through a
 * lookup table, averages them as floats and, for colour, encodes the mean with LinearToSrgb. The
 * lookup tables are built on first use and only read after that.
 */
#include "platform/render/image.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <glm/common.hpp>

namespace gw {

// The buffer is sized from the clamped members, not the arguments, so width and height must stay
// declared before rgba.
Image::Image(int w, int h)
    : width(std::max(w, 0)),
      height(std::max(h, 0)),
      rgba(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0) {}

// The caller keeps x and y inside the image, as the index is not checked. At width 10, pixel (3,
// 2) starts at byte (2 * 10 + 3) * 4 = 92.
glm::u8vec4 Image::Pixel(int x, int y) const {
    const std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

void Image::SetPixel(int x, int y, glm::u8vec4 value) {
    std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
    p[0] = value.r;
    p[1] = value.g;
    p[2] = value.b;
    p[3] = value.a;
}

float LinearToSrgbValue(float linear) {
    float c = std::clamp(linear, 0.0f, 1.0f);
    // The two pieces meet at 0.0031308 * 12.92 = 0.04045, the limit at which SrgbToLinearValue
    // switches.
    return c <= 0.0031308f ? c * 12.92f : 1.055f * std::pow(c, 1.0f / 2.4f) - 0.055f;
}

float SrgbToLinearValue(float encoded) {
    float c = std::clamp(encoded, 0.0f, 1.0f);
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

std::uint8_t LinearToSrgbByte(float linear) {
    // The linear light where each byte value gives way to the next: a search instead of a
    // power a channel, which pattern textures and mip levels ask for by the million.
    static const std::array<float, 255> kSteps = [] {
        std::array<float, 255> steps{};
        // Step i lies halfway between bytes i and i + 1, so the number of steps not above a value
        // is its rounded byte; 1 or more passes all 255.
        for (int i = 0; i < 255; ++i) steps[i] = SrgbToLinearValue((i + 0.5f) / 255.0f);
        return steps;
    }();
    // Without this test a NaN would compare false with every step and come out as 255.
    if (!(linear > 0.0f)) return 0;  // also not a number
    return static_cast<std::uint8_t>(std::upper_bound(kSteps.begin(), kSteps.end(), linear) -
                                     kSteps.begin());
}

glm::u8vec4 LinearToSrgb(glm::vec4 linear) {
    auto alpha = static_cast<std::uint8_t>(std::lround(std::clamp(linear.a, 0.0f, 1.0f) * 255.0f));
    return {LinearToSrgbByte(linear.r), LinearToSrgbByte(linear.g), LinearToSrgbByte(linear.b),
            alpha};
}

Image HalfSize(const Image& image, ImageEncoding encoding) {
    static const std::array<float, 256> kDecoded = [] {
        std::array<float, 256> table{};
        for (int i = 0; i < 256; ++i) table[i] = SrgbToLinearValue(i / 255.0f);
        return table;
    }();
    static const std::array<float, 256> kAsItStands = [] {
        std::array<float, 256> table{};
        for (int i = 0; i < 256; ++i) table[i] = i / 255.0f;
        return table;
    }();
    const bool srgb = encoding == ImageEncoding::Srgb;
    const std::array<float, 256>& kLinear = srgb ? kDecoded : kAsItStands;
    // An odd size rounds down: from a width of 5 come 2 pixels, and the last column is not read.
    Image half(std::max(image.width / 2, 1), std::max(image.height / 2, 1));
    for (int y = 0; y < half.height; ++y) {
        for (int x = 0; x < half.width; ++x) {
            glm::vec4 sum(0.0f);
            for (int dy = 0; dy < 2; ++dy) {
                for (int dx = 0; dx < 2; ++dx) {
                    // The clamp matters when a side is 1 pixel long: that row or column is then
                    // counted twice.
                    glm::u8vec4 p = image.Pixel(std::min(2 * x + dx, image.width - 1),
                                                std::min(2 * y + dy, image.height - 1));
                    sum += glm::vec4(kLinear[p.r], kLinear[p.g], kLinear[p.b], p.a / 255.0f);
                }
            }
            sum *= 0.25f;
            // Two black and two white pixels average to 0.5, stored as 188 in sRGB but 128 as
            // plain data.
            half.SetPixel(x, y,
                          srgb ? LinearToSrgb(sum)
                               : glm::u8vec4(glm::round(glm::clamp(sum, 0.0f, 1.0f) * 255.0f)));
        }
    }
    return half;
}

Image Flipped(const Image& image) {
    Image flipped(image.width, image.height);
    const std::size_t stride = static_cast<std::size_t>(image.width) * 4;
    for (int y = 0; y < image.height; ++y) {
        std::copy_n(&image.rgba[y * stride], stride,
                    &flipped.rgba[(image.height - 1 - y) * stride]);
    }
    return flipped;
}

}  // namespace gw
