#pragma once
// Surfaces made in code for materials: a colour image that multiplies the material's colour
// and a detail image of the surface's relief and finish, both tiling seamlessly.
//   detail red, green: the surface normal's share along the texture's u and v (0.5: flat)
//   detail blue: what the spot adds to the material's smoothness, -1..1 (0.5: nothing)
//   detail alpha: how open the spot is to the light around it (a seam, a groove: less)
// Colours are linear; the colour image holds them sRGB-encoded, the detail image as it is.

#include <cstdint>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/render/image.h"

namespace gw {

enum class SurfaceKind {
    Noise,       // soft blotches and grain
    Dirt,        // blotches with pebbles pressed in
    Gravel,      // stones in their gaps
    Asphalt,     // aggregate, worn tracks, patched squares, oil stains
    Concrete,    // slabs with seams, stains and pores
    Bricks,      // courses of bricks in recessed mortar
    Corrugated,  // sheet metal in ridges, dirt running down it
    Paint,       // painted steel, chipped at the edges, dirtier towards the bottom
    Tread,       // rubber in blocks with grooves between them
    Glass,       // smooth, with smudges
    Windows,     // a facade of window panes in their frames
    Stripes,     // diagonal stripes of two colours, a little worn
    Checker,     // a board of squares (a test pattern): flat
};

struct SurfaceSpec {
    SurfaceKind kind = SurfaceKind::Noise;
    glm::vec4 first{1};      // linear; the main colour (the bricks, the panes, the first stripes)
    glm::vec4 second{1};     // the other one (mortar, wall, the second stripes)
    int count = 2;           // stripe pairs, checker cells, courses, slabs, ridges, blocks, stones
    float variation = 0.3f;  // how much the surface varies, 0 (even) to 1
    std::uint32_t seed = 1;
    int size = 128;
};

struct SurfaceImages {
    Image color;
    Image detail;  // empty where relief does not show (Noise, Checker)
};

SurfaceImages MakeSurface(const SurfaceSpec& spec);
// Whether MakeSurface gives this kind a detail image.
bool HasDetail(SurfaceKind kind);

}  // namespace gw
