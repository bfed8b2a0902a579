#include "platform/render/lighting.h"

#include <algorithm>

namespace gw {

void ApplySkyLight(Lighting& lighting) {
    const SkyMaterial& sky = lighting.sky;
    const float share = std::clamp(sky.sunShare, 0.0f, 1.0f);
    const float lost = 1.0f - share;
    const glm::vec3 sun = lighting.sun.color * std::max(lighting.sun.intensity, 0.0f);
    // Cloud sends most of what it takes down from above, a little back up from the ground.
    // The sky's own blue still fills the shade under a warm sun: half the tint there.
    const glm::vec3 ambientTint = (sky.lightColor + glm::vec3(1.0f)) * 0.5f;
    lighting.ambientSky = (lighting.ambientSky + sun * (0.3f * lost)) * ambientTint;
    lighting.ambientGround = (lighting.ambientGround + sun * (0.1f * lost)) * ambientTint;
    lighting.sun.color *= sky.lightColor;
    lighting.sun.intensity *= share;
    // A sun seen through cloud is a bright patch, not a disc: its shadows blur out.
    lighting.shadows.softness *= 1.0f + 2.0f * lost;
}

}  // namespace gw
