/*
 * Builds square images in memory from sizes, colours and a seed alone, so the same arguments give
 * the same pixels on each call. Each image function visits its pixels row by row, works in linear
 * light and encodes to sRGB once a colour is final. The noise and the bricks take their variation
 * from one integer hash, which the noise also reads through several wrapping lattices. No state is
 * kept between calls.
 */
#include "platform/render/texture_patterns.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/common.hpp>

namespace gw {

namespace {

// Unsigned overflow wraps by definition, so the mixing gives the same bits everywhere. Only the
// low 24 bits are kept because a float holds each such integer exactly; the result runs from 0 to
// 1, both ends included.
float Hash01(std::uint32_t x, std::uint32_t y, std::uint32_t seed) {
    std::uint32_t h = x * 0x8da6b343u ^ y * 0xd8163841u ^ seed * 0xcb1ab31fu;
    h ^= h >> 15;
    h *= 0x2c1b3c6du;
    h ^= h >> 12;
    h *= 0x297a2d39u;
    h ^= h >> 15;
    return static_cast<float>(h & 0xffffffu) / static_cast<float>(0xffffffu);
}

// Smoothly interpolated lattice noise with `cells` cells across, wrapping at the edges. The
// lattice is hashed once; each pixel then only blends its four corners.
class TiledValueNoise {
  public:
    TiledValueNoise(int cells, std::uint32_t seed) : cells_(cells), lattice_(cells * cells) {
        for (int y = 0; y < cells; ++y) {
            for (int x = 0; x < cells; ++x) lattice_[y * cells + x] = Hash01(x, y, seed);
        }
    }

    float At(float u, float v) const {
        float x = u * cells_, y = v * cells_;
        int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
        float fx = x - x0, fy = y - y0;
        // Eases the fraction so that its slope is zero at both cell edges: 0, 0.5 and 1 stay put,
        // while 0.25 becomes 0.156. Plain linear weights would show creases along the lattice
        // lines.
        fx = fx * fx * (3 - 2 * fx);
        fy = fy * fy * (3 - 2 * fy);
        auto at = [&](int cx, int cy) {
            // With 4 cells, corner 4 wraps to 0, which joins the right edge to the left. The
            // second remainder is for negatives: -1 % 4 is -1 in C++, and adding 4 makes it 3.
            auto wrap = [this](int c) { return ((c % cells_) + cells_) % cells_; };
            return lattice_[wrap(cy) * cells_ + wrap(cx)];
        };
        float top = glm::mix(at(x0, y0), at(x0 + 1, y0), fx);
        float bottom = glm::mix(at(x0, y0 + 1), at(x0 + 1, y0 + 1), fx);
        return glm::mix(top, bottom, fy);
    }

  private:
    int cells_;
    std::vector<float> lattice_;
};

}  // namespace

Image NoiseImage(int size, glm::vec4 base, float variation, std::uint32_t seed) {
    Image image(size, size);
    std::vector<TiledValueNoise> octaves;
    // Lattices of 4, 8, 16 and 32 cells; adding the cell count to the seed keeps their values
    // unrelated.
    for (int cells = 4; cells <= 32; cells *= 2) octaves.emplace_back(cells, seed + cells);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            float u = static_cast<float>(x) / size, v = static_cast<float>(y) / size;
            float n = 0, weight = 0.5f;
            for (const TiledValueNoise& octave : octaves) {
                n += weight * (octave.At(u, v) - 0.5f);
                weight *= 0.5f;
            }
            n += 0.12f * (Hash01(x, y, seed ^ 0x5bd1e995u) - 0.5f);  // grain
            // The octave weights sum to 0.9375 and each sample is within 0.5 of zero, so with
            // grain n stays within about 0.53. At variation 1 the factor could fall to about
            // -0.06, hence the floor at zero.
            float shade = std::max(0.0f, 1.0f + 2.0f * variation * n);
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
                // parity matches at the edges and the stripes tile. With size 64 and 4 pairs, a
                // stripe is 8 pixels wide along a row.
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
            bool even = (x * cells / size + y * cells / size) % 2 == 0;
            image.SetPixel(x, y, even ? a : b);
        }
    }
    return image;
}

Image BricksImage(int size, int courses, glm::vec4 brick, glm::vec4 mortar, float variation,
                  std::uint32_t seed) {
    Image image(size, size);
    courses = std::max(courses, 1);
    const float courseHeight = static_cast<float>(size) / courses;
    const float brickLength = 2 * courseHeight;  // so that a course tiles: even bricks across
    // A whole number of bricks must fit across, so the length is rounded to suit: size 96 with 3
    // courses wants bricks of 64, 1.5 across, and gets 2 of 48.
    const int perCourse = std::max(1, static_cast<int>(std::lround(size / brickLength)));
    const float length = static_cast<float>(size) / perCourse;
    // At least one pixel, so that mortar still shows when the courses are very thin.
    const float joint = std::max(1.0f, courseHeight * 0.12f);
    for (int y = 0; y < size; ++y) {
        int course = static_cast<int>(y / courseHeight);
        float inCourse = y - course * courseHeight;
        float shift = course % 2 == 0 ? 0 : length / 2;
        for (int x = 0; x < size; ++x) {
            // The wrap gives both halves of a brick cut by the image edge the same index, and so
            // the same shade. With size 256, length 64 and shift 32, x = 240 and x = 0 both land
            // in brick 0.
            float along = std::fmod(x + shift, static_cast<float>(size));
            int index = static_cast<int>(along / length);
            float inBrick = along - index * length;
            bool isMortar = inCourse < joint || inBrick < joint;
            if (isMortar) {
                image.SetPixel(x, y, LinearToSrgb(mortar));
                continue;
            }
            float shade = 1 + variation * (2 * Hash01(index, course, seed) - 1) +
                          0.08f * (Hash01(x, y, seed ^ 0x9e3779b9u) - 0.5f);
            image.SetPixel(x, y, LinearToSrgb({glm::vec3(brick) * shade, brick.a}));
        }
    }
    return image;
}

}  // namespace gw
