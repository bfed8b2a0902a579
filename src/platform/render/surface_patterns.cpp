/*
 * Makes the images of procedural surfaces from a spec. MakeSurface hands the flat kinds straight
 * to an image maker; for the others a generator fills a Field with linear colour, height,
 * smoothness and openness, and Bake turns that into a detail image and, where HasColor says so, a
 * colour image. The generators share noise, grain and the Cellular lookup, and scale their relief
 * with the image so that its slopes hold at other sizes. HasColor and HasDetail have to agree with
 * what MakeSurface returns.
 */
#include "platform/render/surface_patterns.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include "platform/render/texture_noise.h"
#include "platform/render/texture_patterns.h"

namespace gw {

namespace {

// What a generator fills in, pixel by pixel, before it becomes the two images. Heights are
// in pixels, so that their steps are slopes.
struct Field {
    // The defaults are white, flat, no change of smoothness and fully open, so a generator may
    // leave out what it does not need. `color` has to stay declared before the three vectors that
    // take their length from it, since members are built in order of declaration.
    explicit Field(int size)
        : size(size),
          color(static_cast<std::size_t>(size) * size, glm::vec4(1)),
          height(color.size(), 0.0f),
          smoothness(color.size(), 0.0f),
          open(color.size(), 1.0f) {}

    // Calls visit(i, x, y, u, v) for every pixel; u and v run 0..1, v down the image.
    template <class Visit>
    void Each(Visit visit) {
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                // Samples sit at pixel centres: with 4 pixels u runs 0.125, 0.375, 0.625, 0.875,
                // so it reaches neither 0 nor 1.
                visit(static_cast<std::size_t>(y) * size + x, x, y,
                      (x + 0.5f) / static_cast<float>(size), (y + 0.5f) / static_cast<float>(size));
            }
        }
    }

    int size;
    std::vector<glm::vec4> color;  // linear
    std::vector<float> height;
    // Signed: Bake stores -1..1 as 0..1 and clips what lies beyond.
    std::vector<float> smoothness;  // added to the material's
    std::vector<float> open;        // of the light around that reaches in, 0 (a crevice) to 1
};

std::uint8_t Byte(float unit) {
    // Clamped before the cast, which would otherwise wrap values past 255. Rounding puts 0.5 at
    // 128, the byte for "no change" in the signed channels.
    return static_cast<std::uint8_t>(std::lround(std::clamp(unit, 0.0f, 1.0f) * 255.0f));
}

SurfaceImages Bake(const Field& field, bool colored) {
    const int n = field.size;
    // Without colour the first image stays empty, and the field's colour survives only as
    // luminance within the detail image's brightness.
    SurfaceImages images{colored ? Image(n, n) : Image(), Image(n, n)};
    auto heightAt = [&](int x, int y) {
        // Wraps at the borders so that slopes match where tiles meet: x = -1 reads column n - 1.
        // Adding n once is enough because the callers step a single pixel outside.
        return field.height[static_cast<std::size_t>((y + n) % n) * n + (x + n) % n];
    };
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * n + x;
            float brightness = field.open[i];
            if (colored) {
                images.color.SetPixel(x, y, LinearToSrgb(field.color[i]));
            } else {
                // The Rec. 709 luminance weights, which apply to linear light, so this has to use
                // the field's colour before any sRGB encoding.
                brightness *=
                    glm::dot(glm::vec3(field.color[i]), glm::vec3(0.2126f, 0.7152f, 0.0722f));
            }
            // v runs up the texture and down the image.
            float alongU = 0.5f * (heightAt(x + 1, y) - heightAt(x - 1, y));
            float alongV = -0.5f * (heightAt(x, y + 1) - heightAt(x, y - 1));
            // Heights and steps are both in pixels, so the differences are true slopes. A slope of
            // 1 along u gives the normal (-0.71, 0, 0.71), whose x is stored as 37.
            glm::vec3 normal = glm::normalize(glm::vec3(-alongU, -alongV, 1.0f));
            // Red holds half the brightness, so values up to 2 fit and 1 is stored as 128. Green
            // and blue hold the normal's x and y; its z is positive and follows from the unit
            // length. Alpha holds the smoothness offset.
            images.detail.SetPixel(
                x, y,
                {Byte(brightness * 0.5f), Byte(normal.x * 0.5f + 0.5f),
                 Byte(normal.y * 0.5f + 0.5f), Byte(field.smoothness[i] * 0.5f + 0.5f)});
        }
    }
    return images;
}

// The jittered points of a grid of `cells` x `cells`, wrapping: the nearest and the second
// nearest point to (u, v), in cells, and which cell the nearest belongs to.
struct CellHit {
    float nearest = 1e9f;
    float second = 1e9f;
    std::uint32_t id = 0;
};

// Searches the cell of (u, v) and its eight neighbours. `cells` has to be positive, as it divides
// in the wrapping below.
CellHit Cellular(float u, float v, int cells, std::uint32_t seed) {
    const float x = u * cells, y = v * cells;
    const int cx = static_cast<int>(std::floor(x)), cy = static_cast<int>(std::floor(y));
    CellHit hit;
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            const int gx = cx + dx, gy = cy + dy;
            // Only the hash sees the wrapped cell, while the position keeps the unwrapped one.
            // With 4 cells, gx = -1 hashes as column 3 but lies left of the tile, so the pattern
            // carries on across the border.
            const auto wx = static_cast<std::uint32_t>((gx % cells + cells) % cells);
            const auto wy = static_cast<std::uint32_t>((gy % cells + cells) % cells);
            // For a hash of 0..1 the point stays between 0.15 and 0.85 of its cell, which keeps
            // neighbouring points from falling together.
            const float px = gx + 0.15f + 0.7f * Hash01(wx, wy, seed);
            // The altered seed gives the second coordinate a jitter of its own; with the same one
            // the points would line up on the cells' diagonals.
            const float py = gy + 0.15f + 0.7f * Hash01(wx, wy, seed ^ 0x68e31da4u);
            const float d = std::hypot(x - px, y - py);
            if (d < hit.nearest) {
                // The old nearest has to move down before it is overwritten, or the second
                // distance would be lost.
                hit.second = hit.nearest;
                hit.nearest = d;
                // Numbered from the wrapped cell, so a stone cut by the tile's border keeps one
                // id, and so one shade, on both sides.
                hit.id = wy * static_cast<std::uint32_t>(cells) + wx;
            } else if (d < hit.second) {
                hit.second = d;
            }
        }
    }
    return hit;
}

// Pixels per unit of the textures' 128-pixel look: larger images keep the same relief.
float PixelScale(int size) {
    // A 256-pixel image gives 2: a step of 3 pixels becomes 6 and spreads over twice as many
    // pixels, so the slope is the same.
    return static_cast<float>(size) / 128.0f;
}

// Centred a little below white, so that the light patches are not clipped flat.
glm::vec4 Centred(const SurfaceSpec& spec) {
    // With a variation of 0.2 white drops to 0.91, and a shade of 1.1 brings it back to just 1.
    return spec.first / (1.0f + 0.5f * spec.variation);
}

void Blotched(const SurfaceSpec& spec, Field& f) {
    const TiledFractalNoise noise(4, 32, spec.seed);
    const glm::vec4 base = Centred(spec);
    const float relief = 1.5f * PixelScale(f.size);
    f.Each([&](std::size_t i, int x, int y, float u, float v) {
        const float shade = Blotches(noise, u, v, x, y, spec.variation, spec.seed);
        f.color[i] = glm::vec4(glm::vec3(base) * shade, base.a);
        f.height[i] = relief * (noise.At(u, v) + 0.3f * Grain(x, y, spec.seed));
        // Scaled by the shade, so lighter patches come out a little rougher than dark ones.
        f.smoothness[i] = -0.1f * spec.variation * shade;
    });
}

void Dirt(const SurfaceSpec& spec, Field& f) {
    // Has to run first: the pebbles below tint the soil's colour and add to its height, and pixels
    // between pebbles keep the soil as it is.
    Blotched(spec, f);
    // Small, zero or negative counts become 4, which also keeps Cellular from dividing by zero.
    const int cells = std::max(spec.count, 4);
    const float scale = PixelScale(f.size);
    f.Each([&](std::size_t i, int, int, float u, float v) {
        const CellHit hit = Cellular(u, v, cells, spec.seed);
        // The radius is in cells, 0.18 to 0.43 by the pebble's hash. The second hash argument
        // keeps size and shade independent.
        const float radius = 0.18f + 0.25f * Hash01(hit.id, 1, spec.seed);
        // Besides leaving the soil alone, this keeps the square root below from going negative.
        if (hit.nearest >= radius) return;
        // The profile of a half sphere: 1 at the centre, 0.8 at 0.6 of the radius, 0 at the rim.
        const float dome = std::sqrt(1.0f - (hit.nearest / radius) * (hit.nearest / radius));
        const float pebbleShade = 0.8f + 0.4f * Hash01(hit.id, 2, spec.seed);
        // Blended by the dome, so the tint fades to the soil's own colour at the rim.
        f.color[i] =
            glm::vec4(glm::vec3(f.color[i]) * glm::mix(1.0f, pebbleShade, dome), f.color[i].a);
        f.height[i] += dome * 3.0f * scale;
        // Darkest at the rim, where the pebble meets the soil: 0.75 there, 1 at the top.
        f.open[i] = 1.0f - 0.25f * (1.0f - dome) * (1.0f - dome);
    });
}

void Gravel(const SurfaceSpec& spec, Field& f) {
    const int cells = std::max(spec.count, 4);
    const glm::vec4 base = Centred(spec);
    const float scale = PixelScale(f.size);
    f.Each([&](std::size_t i, int x, int y, float u, float v) {
        const CellHit hit = Cellular(u, v, cells, spec.seed);
        const float edge = hit.second - hit.nearest;  // 0 on the gap between two stones
        // Reaches the full stone once the two distances differ by 0.3 of a cell; beyond that the
        // top is flat.
        const float stone = glm::smoothstep(0.0f, 0.3f, edge);
        // One hash per stone id moves its shade by up to the variation either way: at 0.3 a stone
        // lies between 0.7 and 1.3. The gap then halves it.
        const float shade = (1.0f + spec.variation * (2.0f * Hash01(hit.id, 3, spec.seed) - 1.0f)) *
                            glm::mix(0.5f, 1.0f, stone) * (1.0f + 0.15f * Grain(x, y, spec.seed));
        f.color[i] = glm::vec4(glm::vec3(base) * shade, base.a);
        // The square root makes the sides steep by the gap and the top round: at stone 0.25 the
        // height is already half, 2 of the 4 units.
        f.height[i] = 4.0f * scale * std::sqrt(stone) + 0.4f * Grain(x, y, spec.seed + 1);
        f.smoothness[i] = 0.15f * stone - 0.05f;
        f.open[i] = glm::mix(0.45f, 1.0f, stone);
    });
}

void Asphalt(const SurfaceSpec& spec, Field& f) {
    const TiledFractalNoise blotches(4, 32, spec.seed);
    // Each noise gets its own seed, so that worn patches and oil do not follow the blotches.
    const TiledFractalNoise wear(2, 8, spec.seed + 101);
    const TiledFractalNoise oil(4, 16, spec.seed + 202);
    const glm::vec4 base = Centred(spec);
    const float scale = PixelScale(f.size);
    // Patched squares: new, darker asphalt with a raised rim, `count` of them.
    struct Patch {
        glm::vec2 low, high;
    };
    std::vector<Patch> patches;
    // A count of zero or less gives no patches, and with them no oil.
    for (int p = 0; p < std::max(spec.count, 0); ++p) {
        glm::vec2 centre{Hash01(p, 11, spec.seed), Hash01(p, 12, spec.seed)};
        glm::vec2 half{0.06f + 0.1f * Hash01(p, 13, spec.seed),
                       0.05f + 0.08f * Hash01(p, 14, spec.seed)};
        patches.push_back({centre - half, centre + half});
    }
    f.Each([&](std::size_t i, int x, int y, float u, float v) {
        float shade = Blotches(blotches, u, v, x, y, spec.variation, spec.seed);
        const float grain = Grain(x, y, spec.seed + 7);
        // Aggregate: light stone chips in the black binder.
        const bool chip = grain > 0.42f;
        if (chip) shade *= 1.35f;
        const float worn = glm::smoothstep(0.02f, 0.2f, wear.At(u, v));
        shade *= 1.0f + 0.18f * worn;
        float height = (chip ? 0.9f : 0.0f) + 0.5f * grain;
        float smooth = 0.08f * worn;
        for (const Patch& patch : patches) {
            // Distance inside the square, in pixels, wrapping with the tile.
            glm::vec2 p{u, v};
            for (int axis = 0; axis < 2; ++axis) {
                if (p[axis] < patch.low[axis]) p[axis] += 1.0f;
            }
            // Distances to the low and high edges on both axes, positive inside; the smallest is
            // the depth, so a negative one on either axis puts the pixel outside.
            const glm::vec2 inside = glm::min(p - patch.low, patch.high - p) * float(f.size);
            const float depth = std::min(inside.x, inside.y);
            if (depth < 0) continue;
            // Patches that overlap darken twice, to 0.52 of the shade.
            shade *= 0.72f;
            // The raised rim: the height climbs to 1.2 units two scaled pixels in, then falls back
            // to 0.6, where the rest of the patch stays.
            height += 1.2f * scale * glm::smoothstep(0.0f, 2.0f * scale, depth) -
                      0.6f * scale * glm::smoothstep(2.0f * scale, 4.0f * scale, depth);
            smooth += 0.05f;
        }
        // Oil where machines stood, on the patched stretches only: over a yard repeated many
        // times the stains would line up into a grid.
        const float stain = patches.empty() ? 0.0f : glm::smoothstep(0.12f, 0.26f, oil.At(u, v));
        shade *= 1.0f - 0.55f * stain;
        smooth += 0.45f * stain;
        f.color[i] = glm::vec4(glm::vec3(base) * shade, base.a);
        // Oil fills the relief: under a full stain 30% of the height is left, while the smoothness
        // rises by 0.45.
        f.height[i] = height * (1.0f - 0.7f * stain);
        f.smoothness[i] = smooth;
        f.open[i] = chip ? 1.0f : 0.9f;
    });
}

void Concrete(const SurfaceSpec& spec, Field& f) {
    const TiledFractalNoise blotches(4, 32, spec.seed);
    const TiledFractalNoise stains(2, 8, spec.seed + 303);
    const glm::vec4 base = Centred(spec);
    // At least one slab, since the slab's width is a division by this.
    const int slabs = std::max(spec.count, 1);
    const float scale = PixelScale(f.size);
    const float slabPixels = static_cast<float>(f.size) / slabs;
    f.Each([&](std::size_t i, int x, int y, float u, float v) {
        float shade = Blotches(blotches, u, v, x, y, spec.variation, spec.seed);
        // u and v stay below 1, so the indices run from 0 to slabs - 1.
        const int sx = static_cast<int>(u * slabs), sy = static_cast<int>(v * slabs);
        shade *= 1.0f + 0.08f * (2.0f * Hash01(sx, sy, spec.seed + 5) - 1.0f);
        // Pixels to the nearest seam (the slab's edges, which are the tile's too).
        const float inX = std::fmod(u * f.size, slabPixels),
                    inY = std::fmod(v * f.size, slabPixels);
        // With 128 pixels and 2 slabs, pixel 63 is at 63.5, half a pixel before the seam at 64,
        // and pixel 70 is 6.5 past it.
        const float toSeam =
            std::min(std::min(inX, slabPixels - inX), std::min(inY, slabPixels - inY));
        // Full within 0.6 scaled pixels of the edge and gone by 1.8; the slab beyond the edge adds
        // the groove's other half.
        const float seam = 1.0f - glm::smoothstep(0.6f * scale, 1.8f * scale, toSeam);
        const float stain = glm::smoothstep(0.05f, 0.28f, stains.At(u, v));
        shade *= (1.0f - 0.3f * seam) * (1.0f - 0.28f * stain);
        const float grain = Grain(x, y, spec.seed + 9);
        const bool pore = grain > 0.485f;
        if (pore) shade *= 0.7f;
        f.color[i] = glm::vec4(glm::vec3(base) * shade, base.a);
        // A pore sinks by one pixel at any image size, as grain is drawn per pixel and does not
        // grow with the image.
        f.height[i] = -2.0f * scale * seam + 0.35f * grain - (pore ? 1.0f : 0.0f);
        f.smoothness[i] = 0.06f * stain - 0.05f * seam;
        f.open[i] = 1.0f - 0.5f * seam - (pore ? 0.3f : 0.0f);
    });
}

void Bricks(const SurfaceSpec& spec, Field& f) {
    const int courses = std::max(spec.count, 1);
    const float courseHeight = static_cast<float>(f.size) / courses;
    const float brickLength = 2 * courseHeight;  // so that a course tiles: even bricks across
    // A 128-pixel image with 8 courses has courses of 16, bricks of 32 and so 4 to a course. At
    // least one, because the length divides by it.
    const int perCourse = std::max(1, static_cast<int>(std::lround(f.size / brickLength)));
    // Worked out again from the whole number of bricks, so that they fill the width exactly.
    const float length = static_cast<float>(f.size) / perCourse;
    // At least a pixel, or fine brickwork would lose its mortar. It lies at the start of each
    // brick and course, so two neighbours share one joint.
    const float joint = std::max(1.0f, courseHeight * 0.12f);
    const float scale = PixelScale(f.size);
    f.Each([&](std::size_t i, int x, int y, float, float) {
        const int course = static_cast<int>(y / courseHeight);
        const float inCourse = y - course * courseHeight;
        const float shift = course % 2 == 0 ? 0 : length / 2;
        // Odd courses move by half a brick and wrap: with bricks of 32 in 128 pixels, x = 120
        // becomes 136, then 8, in brick 0. The brick cut by the right border goes on at the left
        // with the same index and shade.
        const float along = std::fmod(x + shift, static_cast<float>(f.size));
        const int index = static_cast<int>(along / length);
        const float inBrick = along - index * length;
        // Pixels from the brick's nearest edge; negative in the mortar.
        const float fromEdge = std::min(std::min(inCourse - joint, courseHeight - inCourse),
                                        std::min(inBrick - joint, length - inBrick));
        const float grain = Grain(x, y, spec.seed);
        // Mortar is finished here with the second colour, lower and less open than the brick
        // faces.
        if (fromEdge < 0) {
            f.color[i] = glm::vec4(glm::vec3(spec.second) * (1.0f + 0.1f * grain), spec.second.a);
            f.height[i] = 0.3f * grain;
            f.smoothness[i] = -0.05f;
            f.open[i] = 0.6f;
            return;
        }
        const float shade =
            1 + spec.variation * (2 * Hash01(index, course, spec.seed) - 1) + 0.08f * grain;
        f.color[i] = glm::vec4(glm::vec3(spec.first) * shade, spec.first.a);
        // Rises over 1.5 scaled pixels from the joint, which rounds the brick's edge instead of
        // leaving a step.
        f.height[i] = 2.0f * scale * glm::smoothstep(0.0f, 1.5f * scale, fromEdge) + 0.4f * grain;
        f.open[i] = glm::mix(0.8f, 1.0f, glm::smoothstep(0.0f, 2.0f * scale, fromEdge));
    });
}

void Corrugated(const SurfaceSpec& spec, Field& f) {
    const TiledValueNoise streaks(32, spec.seed);
    const TiledFractalNoise rust(8, 32, spec.seed + 17);
    const int ridges = std::max(spec.count, 1);
    const float scale = PixelScale(f.size);
    f.Each([&](std::size_t i, int x, int y, float u, float v) {
        // A whole number of ridges ends the cosine where it began, so the sheet tiles sideways.
        const float wave = std::cos(glm::two_pi<float>() * u * ridges);
        // Crests take the first colour and troughs the second.
        glm::vec4 color = glm::mix(spec.second, spec.first, 0.5f + 0.5f * wave);
        // Dirt runs down the sheet in streaks and gathers towards its foot.
        const float streak = glm::smoothstep(0.45f, 0.8f, streaks.At(u, 0.5f));
        // Under a full streak at variation 1 the grime is about 0.23 halfway down and 0.75 at the
        // foot.
        const float grime = spec.variation * (0.35f * streak * v + 0.4f * v * v * v);
        const float spot = glm::smoothstep(0.16f, 0.3f, rust.At(u, v)) * spec.variation;
        color = glm::vec4(
            glm::vec3(color) * (1.0f - grime) * (1.0f + 0.05f * Grain(x, y, spec.seed)), color.a);
        // Rust is laid over the grime, so the dirt does not darken it; the alpha stays the sheet's
        // own.
        color = glm::mix(color, glm::vec4(0.32f, 0.16f, 0.08f, color.a), spot);
        f.color[i] = color;
        f.height[i] = 1.3f * scale * wave;
        f.smoothness[i] = -0.2f * grime - 0.3f * spot;
        f.open[i] = 0.85f + 0.15f * wave;
    });
}

void Paint(const SurfaceSpec& spec, Field& f) {
    const TiledFractalNoise chips(16, 64, spec.seed);
    const TiledFractalNoise grime(4, 16, spec.seed + 31);
    const float scale = PixelScale(f.size);
    f.Each([&](std::size_t i, int x, int y, float u, float v) {
        // Chips gather at the face's edges, where knocks land.
        const float edge = std::min(std::min(u, 1.0f - u), std::min(v, 1.0f - v));
        const float chipNoise = chips.At(u, v) + 0.5f;
        // Rises with the distance from the edge: at full variation it is 0.56 on the edge and 0.86
        // a tenth of the way in, so chips soon get rare. Less variation raises it by up to 0.3.
        const float threshold = 0.56f + 3.0f * edge + 0.3f * (1.0f - spec.variation);
        const float chip = glm::smoothstep(threshold, threshold + 0.03f, chipNoise);
        // Clamped because the grime noise may pull the sum below zero, which would brighten the
        // paint.
        const float dirt =
            spec.variation * glm::clamp(0.9f * v * v * v + 0.5f * grime.At(u, v) +
                                            0.25f * (1.0f - glm::smoothstep(0.0f, 0.08f, edge)),
                                        0.0f, 1.0f);
        // Starts from white, not from the spec's colour: Paint has no colour image, so this ends
        // up as brightness alone.
        glm::vec3 color = glm::vec3(1.0f + 0.03f * Grain(x, y, spec.seed));
        color *= 1.0f - 0.42f * dirt;
        color = glm::mix(color, glm::vec3(0.16f, 0.16f, 0.17f), chip);
        f.color[i] = glm::vec4(color, 1.0f);
        f.height[i] = -1.0f * scale * chip + 0.15f * Grain(x, y, spec.seed + 3);
        f.smoothness[i] = -0.45f * dirt - 0.3f * chip;
        f.open[i] = 1.0f - 0.15f * chip;
    });
}

void Tread(const SurfaceSpec& spec, Field& f) {
    const int blocks = std::max(spec.count, 1);
    const float scale = PixelScale(f.size);
    f.Each([&](std::size_t i, int x, int y, float u, float v) {
        // Blocks across the tread, in a chevron, split by a groove round the middle.
        const float across = std::abs(v - 0.5f);
        // The shift grows equally on both sides of the middle, up to 0.6 of a block at the
        // borders, which bends the rows into a chevron. A whole number of blocks lets it tile
        // along u.
        const float phase = u * blocks + 1.2f * across;
        const float inBlock = (phase - std::floor(phase)) * static_cast<float>(f.size) / blocks;
        const float blockPixels = static_cast<float>(f.size) / blocks;
        // A block fills 70% of its pitch, 11.2 of 16 pixels, and the rest is groove. The last term
        // cuts the middle groove, 0.04 of the height to either side.
        const float toGroove = std::min(std::min(inBlock, blockPixels * 0.7f - inBlock),
                                        (across - 0.04f) * static_cast<float>(f.size));
        const float rise = glm::smoothstep(-0.5f * scale, 1.0f * scale, toGroove);
        const float dust = spec.variation * (1.0f - rise);
        // Dust lightens the grooves beyond white: 0.2 of it gives 1.5, which the halved brightness
        // in Bake has room for.
        f.color[i] = glm::vec4(glm::vec3(1.0f + 2.5f * dust + 0.1f * Grain(x, y, spec.seed)), 1.0f);
        f.height[i] = 3.0f * scale * rise;
        f.smoothness[i] = 0.1f * rise - 0.1f;
        f.open[i] = glm::mix(0.45f, 1.0f, rise);
    });
}

void Glass(const SurfaceSpec& spec, Field& f) {
    const TiledFractalNoise smudges(4, 32, spec.seed);
    const TiledValueNoise ripple(4, spec.seed + 41);
    f.Each([&](std::size_t i, int, int, float u, float v) {
        // Smudges lighten the glass and, further down, take away its smoothness, both in
        // proportion to the variation.
        const float smudge = glm::smoothstep(0.05f, 0.25f, smudges.At(u, v)) * spec.variation;
        f.color[i] = glm::vec4(glm::vec3(1.0f + 0.3f * smudge), 1.0f);
        f.height[i] = 0.8f * ripple.At(u, v);
        f.smoothness[i] = -0.5f * smudge;
    });
}

void Windows(const SurfaceSpec& spec, Field& f) {
    const TiledFractalNoise wall(4, 32, spec.seed);
    const int cells = std::max(spec.count, 1);
    const float scale = PixelScale(f.size);
    const float cellPixels = static_cast<float>(f.size) / cells;
    f.Each([&](std::size_t i, int x, int y, float u, float v) {
        const int cx = static_cast<int>(u * cells), cy = static_cast<int>(v * cells);
        // The position within the window's cell, in pixels, so the pane's borders below can be
        // fractions of the cell.
        const float inX = u * f.size - cx * cellPixels, inY = v * f.size - cy * cellPixels;
        // The pane's inside, in pixels from its nearest edge; negative on the wall.
        const float fromEdge =
            std::min(std::min(inX - 0.18f * cellPixels, 0.82f * cellPixels - inX),
                     std::min(inY - 0.22f * cellPixels, 0.8f * cellPixels - inY));
        const float grain = Grain(x, y, spec.seed);
        if (fromEdge < 0) {
            const float shade = 1.0f + 2.0f * 0.12f * wall.At(u, v) + 0.06f * grain;
            f.color[i] = glm::vec4(glm::vec3(spec.second) * shade, spec.second.a);
            f.height[i] = 0.3f * grain;
            f.smoothness[i] = -0.5f;
            f.open[i] = 1.0f - 0.3f * (1.0f - glm::smoothstep(-2.0f * scale, 0.0f, fromEdge));
            return;
        }
        const bool frame = fromEdge < 1.2f * scale;
        // Some panes have their blinds down or a light on behind them; the sky shows lighter
        // at the top of each.
        const float lit = Hash01(cx, cy, spec.seed + 2);
        // Hashed by cell, so a whole pane shares one level, 0.55 to 1.15. The second factor falls
        // from 1.15 at the pane's top to 0.7 at its foot.
        glm::vec3 pane = glm::vec3(spec.first) * (0.55f + 0.6f * lit) *
                         (1.15f - 0.45f * (inY - 0.22f * cellPixels) / (0.58f * cellPixels));
        f.color[i] = glm::vec4(frame ? glm::vec3(0.35f) : pane, spec.first.a);
        // Both lie below the wall's level, the pane deeper than its frame, so the baked normals
        // show a recess.
        f.height[i] = frame ? -1.0f * scale : -2.5f * scale;
        f.smoothness[i] = frame ? 0.0f : 0.3f;
        f.open[i] = frame ? 0.7f : 0.85f;
    });
}

void Stripes(const SurfaceSpec& spec, Field& f) {
    // Made at the field's own size, so that its pixels match the field's one to one.
    const Image stripes = StripesImage(f.size, spec.count, spec.first, spec.second);
    const TiledFractalNoise wear(8, 64, spec.seed);
    f.Each([&](std::size_t i, int x, int y, float u, float v) {
        const glm::u8vec4 p = stripes.Pixel(x, y);
        // The image holds sRGB bytes while the field is linear and Bake encodes it again; without
        // this step the colours would be encoded twice. Alpha is not encoded, so it is only
        // scaled.
        const glm::vec4 color{SrgbToLinearValue(p.r / 255.0f), SrgbToLinearValue(p.g / 255.0f),
                              SrgbToLinearValue(p.b / 255.0f), p.a / 255.0f};
        const float scuff = glm::smoothstep(0.12f, 0.3f, wear.At(u, v));
        f.color[i] = glm::vec4(glm::vec3(color) * (1.0f - 0.25f * scuff), color.a);
        f.height[i] = 0.3f * Grain(x, y, spec.seed) - 0.5f * scuff;
        f.smoothness[i] = -0.25f * scuff;
    });
}

}  // namespace

bool HasColor(SurfaceKind kind) {
    using enum SurfaceKind;
    // A kind missing here loses its hue, since Bake keeps just its luminance.
    return kind == Noise || kind == Checker || kind == Bricks || kind == Corrugated ||
           kind == Windows || kind == Stripes;
}

bool HasDetail(SurfaceKind kind) {
    // Blotches are colour more than relief, and a board is flat.
    return kind != SurfaceKind::Checker && kind != SurfaceKind::Noise;
}

SurfaceImages MakeSurface(const SurfaceSpec& spec) {
    // Checker and Noise leave before a field is made and return an empty detail image, as
    // HasDetail tells callers.
    if (spec.kind == SurfaceKind::Checker) {
        return {CheckerImage(spec.size, spec.count, spec.first, spec.second), Image()};
    }
    if (spec.kind == SurfaceKind::Noise) {
        return {NoiseImage(spec.size, Centred(spec), spec.variation, spec.seed), Image()};
    }
    // Sizes below 4 are raised, so a spec asking for 2 gets images of 4 x 4.
    Field field(std::max(spec.size, 4));
    // There is no default case, so compilers that check enum switches can point out a new kind
    // that has no generator yet.
    switch (spec.kind) {
        case SurfaceKind::Dirt:
            Dirt(spec, field);
            break;
        case SurfaceKind::Gravel:
            Gravel(spec, field);
            break;
        case SurfaceKind::Asphalt:
            Asphalt(spec, field);
            break;
        case SurfaceKind::Concrete:
            Concrete(spec, field);
            break;
        case SurfaceKind::Bricks:
            Bricks(spec, field);
            break;
        case SurfaceKind::Corrugated:
            Corrugated(spec, field);
            break;
        case SurfaceKind::Paint:
            Paint(spec, field);
            break;
        case SurfaceKind::Tread:
            Tread(spec, field);
            break;
        case SurfaceKind::Glass:
            Glass(spec, field);
            break;
        case SurfaceKind::Windows:
            Windows(spec, field);
            break;
        case SurfaceKind::Stripes:
            Stripes(spec, field);
            break;
        case SurfaceKind::Noise:  // made above
        case SurfaceKind::Checker:
            break;
    }
    return Bake(field, HasColor(spec.kind));
}

}  // namespace gw
