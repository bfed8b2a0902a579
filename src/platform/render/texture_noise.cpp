/*
 * Makes repeatable pseudo-random brightness for tiling images, starting from one integer hash. A
 * lattice is filled from the hash once, each lookup blends four neighbouring corners with wrapped
 * indices, and octaves of such lattices are summed into fractal noise. Blotches then adds grain
 * hashed per pixel and turns the sum into a factor around 1.
 */
#include "platform/render/texture_noise.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>

namespace gw {

// Only the low 24 bits are kept, which a float holds exactly, so both 0 and 1 can come out.
float Hash01(std::uint32_t x, std::uint32_t y, std::uint32_t seed) {
    std::uint32_t h = x * 0x8da6b343u ^ y * 0xd8163841u ^ seed * 0xcb1ab31fu;
    h ^= h >> 15;
    h *= 0x2c1b3c6du;
    h ^= h >> 12;
    h *= 0x297a2d39u;
    h ^= h >> 15;
    return static_cast<float>(h & 0xffffffu) / static_cast<float>(0xffffffu);
}

// `cells` must be at least 1, since At takes remainders by it.
TiledValueNoise::TiledValueNoise(int cells, std::uint32_t seed)
    : cells_(cells), lattice_(static_cast<std::size_t>(cells) * cells) {
    for (int y = 0; y < cells; ++y) {
        for (int x = 0; x < cells; ++x) lattice_[y * cells + x] = Hash01(x, y, seed);
    }
}

float TiledValueNoise::At(float u, float v) const {
    float x = u * cells_, y = v * cells_;
    float fx0 = std::floor(x), fy0 = std::floor(y);
    float fx = x - fx0, fy = y - fy0;
    // The eased fraction has no slope at either end, so cell borders show no creases.
    fx = fx * fx * (3 - 2 * fx);
    fy = fy * fy * (3 - 2 * fy);
    // Wrapped once a lookup: the corners' cells are then one step on, or back at 0.
    auto wrap = [this](float c) { return ((static_cast<int>(c) % cells_) + cells_) % cells_; };
    const int x0 = wrap(fx0), y0 = wrap(fy0);
    // With 4 cells, u = 0.9 gives x = 3.6: corner 3 blends with corner 0, which closes the seam.
    const int x1 = x0 + 1 == cells_ ? 0 : x0 + 1, y1 = y0 + 1 == cells_ ? 0 : y0 + 1;
    const float* row0 = &lattice_[static_cast<std::size_t>(y0) * cells_];
    const float* row1 = &lattice_[static_cast<std::size_t>(y1) * cells_];
    float top = glm::mix(row0[x0], row0[x1], fx);
    float bottom = glm::mix(row1[x0], row1[x1], fx);
    return glm::mix(top, bottom, fy);
}

// From 4 to 32 this makes octaves of 4, 8, 16 and 32 cells. `coarsest` must be above 0, as
// doubling 0 never passes `finest`.
TiledFractalNoise::TiledFractalNoise(int coarsest, int finest, std::uint32_t seed) {
    for (int cells = coarsest; cells <= finest; cells *= 2)
        octaves_.emplace_back(cells, seed + cells);
}

float TiledFractalNoise::At(float u, float v) const {
    float n = 0, weight = 0.5f;
    for (const TiledValueNoise& octave : octaves_) {
        n += weight * (octave.At(u, v) - 0.5f);
        weight *= 0.5f;
    }
    return n;
}

float Grain(int x, int y, std::uint32_t seed) {
    return Hash01(static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y),
                  seed ^ 0x5bd1e995u) -
           0.5f;
}

float Blotches(const TiledFractalNoise& noise, float u, float v, int x, int y, float variation,
               std::uint32_t seed) {
    const float n = noise.At(u, v) + 0.12f * Grain(x, y, seed);
    // At variation 1, n = -0.52 would give -0.04, so the factor stops at 0.
    return std::max(0.0f, 1.0f + 2.0f * variation * n);
}

}  // namespace gw
