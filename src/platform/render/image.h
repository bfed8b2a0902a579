#pragma once
// Pixels in memory: 8-bit sRGB-encoded RGBA, rows from the top down, as PNG files hold them.

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace gw {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    Image() = default;
    Image(int width, int height);
    bool empty() const { return width <= 0 || height <= 0; }
    glm::u8vec4 Pixel(int x, int y) const;
    void SetPixel(int x, int y, glm::u8vec4 value);
};

// Scene colours are linear; images and the screen hold sRGB. One channel, 0..1 each way.
float LinearToSrgbValue(float linear);
float SrgbToLinearValue(float encoded);
std::uint8_t LinearToSrgbByte(float linear);
glm::u8vec4 LinearToSrgb(glm::vec4 linear);

// What an image's channels hold: sRGB-encoded colour, or data taken as it stands (normals).
enum class ImageEncoding { Srgb, Linear };

// The next smaller mip level: half the size (at least 1) each way, every pixel the mean of
// the block under it; sRGB colour is averaged as light (alpha as it stands).
Image HalfSize(const Image& image, ImageEncoding encoding = ImageEncoding::Srgb);
// The same image upside down (GL's rows run from the bottom).
Image Flipped(const Image& image);

}  // namespace gw
