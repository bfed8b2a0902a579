#pragma once
// The light of a scene: one sun, a sky, soft ambient light from above and below, fog and
// the sun's shadows. Colours are linear.

#include <optional>

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

namespace gw {

// A procedural sky: a gradient from the zenith to the horizon and on down to the ground,
// with the sun's disc and glow where the sun stands. The sky also changes the light: cloud
// takes the sun's direct light (and with it the hard shadows) and spreads it over the sky,
// and a low sun's light is warmer.
struct SkyMaterial {
    glm::vec3 topColor{0.06f, 0.22f, 0.70f};
    glm::vec3 horizonColor{0.58f, 0.72f, 0.88f};
    glm::vec3 groundColor{0.30f, 0.27f, 0.23f};
    float sunSize = 1.6f;        // angular radius of the disc, degrees
    float sunShare = 1.0f;       // of the sun's light that comes straight through, 0..1
    glm::vec3 lightColor{1.0f};  // tints the sun's and the sky's light
};

struct SunLight {
    glm::vec3 direction = glm::normalize(glm::vec3(-0.45f, -0.75f, 0.5f));  // the way light travels
    glm::vec3 color{1.0f, 0.94f, 0.84f};
    float intensity = 2.0f;
};

// One shadow map covering a box around the focus (by default the point the camera looks
// at, half the distance ahead), filtered for soft edges.
struct ShadowSettings {
    bool enabled = true;
    float distance = 20.0f;  // half the width of the covered box, metres
    std::optional<glm::vec3> focus;
    float softness = 2.0f;  // filter radius, in shadow-map texels
};

struct Lighting {
    SunLight sun;
    glm::vec3 ambientSky{0.30f, 0.38f, 0.52f};     // light on surfaces facing up
    glm::vec3 ambientGround{0.16f, 0.14f, 0.11f};  // light on surfaces facing down
    float groundHeight = 0.0f;  // upright faces get less ambient light just above it
    float fogDensity = 0.006f;  // per metre; towards the sky's horizon colour
    float exposure = 1.0f;      // brightness of the whole picture before tone mapping
    SkyMaterial sky;
    ShadowSettings shadows;
    // Per-pixel lights; 0 lights the sun per vertex without shadows (cheap reflections).
    int pixelLightCount = 4;
};

// Lets the scene's sky change its light: what cloud keeps from the sun (sunShare below 1)
// lights the scene from all over the sky instead, and the shadows that are left grow soft;
// lightColor tints the sun and the ambient light. Call once the sun and the sky are set.
void ApplySkyLight(Lighting& lighting);

}  // namespace gw
