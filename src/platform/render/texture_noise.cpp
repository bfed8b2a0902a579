#include "platform/render/texture_noise.h"

#include <cmath>

#include <glm/common.hpp>

namespace gw {

float Hash01(std::uint32_t x, std::uint32_t y, std::uint32_t seed) {
    std::uint32_t h = x * 0x8da6b343u ^ y * 0xd8163841u ^ seed * 0xcb1ab31fu;
    h ^= h >> 15;
    h *= 0x2c1b3c6du;
    h ^= h >> 12;
    h *= 0x297a2d39u;
    h ^= h >> 15;
    return static_cast<float>(h & 0xffffffu) / static_cast<float>(0xffffffu);
}

TiledValueNoise::TiledValueNoise(int cells, std::uint32_t seed)
    : cells_(cells), lattice_(static_cast<std::size_t>(cells) * cells) {
    for (int y = 0; y < cells; ++y) {
        for (int x = 0; x < cells; ++x) lattice_[y * cells + x] = Hash01(x, y, seed);
    }
}

float TiledValueNoise::At(float u, float v) const {
    float x = u * cells_, y = v * cells_;
    int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    float fx = x - x0, fy = y - y0;
    fx = fx * fx * (3 - 2 * fx);
    fy = fy * fy * (3 - 2 * fy);
    auto at = [&](int cx, int cy) {
        auto wrap = [this](int c) { return ((c % cells_) + cells_) % cells_; };
        return lattice_[wrap(cy) * cells_ + wrap(cx)];
    };
    float top = glm::mix(at(x0, y0), at(x0 + 1, y0), fx);
    float bottom = glm::mix(at(x0, y0 + 1), at(x0 + 1, y0 + 1), fx);
    return glm::mix(top, bottom, fy);
}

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

}  // namespace gw
