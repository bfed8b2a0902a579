#pragma once
// Noise for images made in code: a hash of lattice points and smooth value noise that wraps
// at the image's edges, so that the images tile.

#include <cstdint>
#include <vector>

namespace gw {

// 0..1, the same for the same point and seed.
float Hash01(std::uint32_t x, std::uint32_t y, std::uint32_t seed);

// Smoothly interpolated lattice noise with `cells` cells across, wrapping at the edges. The
// lattice is hashed once; each pixel then only blends its four corners.
class TiledValueNoise {
  public:
    TiledValueNoise(int cells, std::uint32_t seed);
    // 0..1 at (u, v), both 0..1 across the tile.
    float At(float u, float v) const;

  private:
    int cells_;
    std::vector<float> lattice_;
};

// Octaves of value noise from `coarsest` cells across up to `finest`, each half as strong as
// the one before; about -0.5..0.5.
class TiledFractalNoise {
  public:
    TiledFractalNoise(int coarsest, int finest, std::uint32_t seed);
    float At(float u, float v) const;

  private:
    std::vector<TiledValueNoise> octaves_;
};

// Fine grain of a pixel, -0.5..0.5.
float Grain(int x, int y, std::uint32_t seed);

// Soft blotches of `noise` at (u, v) with the grain of pixel (x, y), as a brightness around 1;
// `variation` is its swing, 0 (flat) to 1.
float Blotches(const TiledFractalNoise& noise, float u, float v, int x, int y, float variation,
               std::uint32_t seed);

}  // namespace gw
