#pragma once
// Surfaces made in code for materials, tiling seamlessly: a detail image of the surface's
// brightness, relief and finish, and beside it, for surfaces of more than one colour, a
// colour image; both multiply the material's colour.
//   detail red: half the brightness (shade, and less light into seams and grooves)
//   detail green, blue: the surface normal's share along the texture's u and v (0.5: flat)
//   detail alpha: what the spot adds to the material's smoothness, -1..1 (0.5: nothing)
// A surface of one colour in light and shade (dirt, asphalt, paint) is its detail image
// alone, so that it is drawn with one texture read. Colours are linear; the colour image
// holds them sRGB-encoded, the detail image as it is.

#include <cstdint>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/render/image.h"

namespace gw {

enum class SurfaceKind {
    Noise,       // soft blotches and grain
    Dirt,        // blotches with pebbles pressed in
    Gravel,      // stones in their gaps
    Asphalt,     // aggregate, worn tracks; with patched squares, oil stains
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
    Image color;   // empty for surfaces of one colour
    Image detail;  // empty where relief does not show (Noise, Checker)
};

SurfaceImages MakeSurface(const SurfaceSpec& spec);
// Which images MakeSurface gives this kind.
bool HasColor(SurfaceKind kind);
bool HasDetail(SurfaceKind kind);

}  // namespace gw
