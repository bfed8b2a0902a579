/*
 * Walks 24 samples from each pixel towards the sun's place on the screen, averages the open sky
 * they meet, and returns that picture with the colour to scale it by. Init has to succeed before
 * Apply. With no strength, no usable sun position or no target, Apply returns an empty result
 * before drawing.
 */
#include "platform/render/sun_shafts.h"

#include <algorithm>

#include <glm/geometric.hpp>

namespace gw {

namespace {

// Distance from the sun is measured in picture heights, and the weight reaches zero at half a
// height: at a quarter, `near` is 0.5 and the sky counts for 0.25.
constexpr const char* kRaysFragment = R"(
uniform vec2 uSunUv;
uniform float uAspect;
uniform float uLength;
const int kSamples = 24;

float OpenSkyNearSun(vec2 uv) {
    float sky = 1.0 - ScenePixel(uv, 1).a;
    float near = clamp(1.0 - length((uv - uSunUv) * vec2(uAspect, 1.0)) * 2.0, 0.0, 1.0);
    return sky * near * near;
}

void main() {
    vec2 step = (uSunUv - vUv) * (uLength / float(kSamples));
    // Each pixel starts a different part of a step along: fine grain instead of rings.
    float start = fract(52.9829189 * fract(dot(gl_FragCoord.xy, vec2(0.06711056, 0.00583715))));
    vec2 uv = vUv + step * start;
    float sum = 0.0, total = 0.0, weight = 1.0;
    for (int i = 0; i < kSamples; ++i) {
        sum += OpenSkyNearSun(uv) * weight;
        total += weight;
        weight *= 0.96;
        uv += step;
    }
    fragColor = vec4(sum / total);
}
)";

}  // namespace

bool SunShafts::Init(bool multisampled, std::string& error) {
    return program_.Build("sun shafts", kRaysFragment, multisampled, error);
}

SunShaftResult SunShafts::Apply(const FrameInfo& frame, const ScenePicture& scene,
                                const SunShaftSettings& settings, Framebuffer& target,
                                FullscreenTriangle& triangle) {
    // Rays fade in as the camera turns towards the sun.
    float facing = glm::dot(frame.cameraForward, frame.sunToward);
    // Facing 0.2 gives half of the intensity, 0.4 and above all of it, and 0 or less none.
    float strength = std::clamp(facing * 2.5f, 0.0f, 1.0f) * std::max(settings.intensity, 0.0f);
    // The fourth component is 0 because the sun is a direction, so the camera's position drops
    // out.
    glm::vec4 clip = frame.viewProjection * glm::vec4(frame.sunToward, 0.0f);
    if (strength <= 0 || clip.w <= 1e-4f) return {};
    // Maps -1..1 to 0..1: x = 0.5 with w = 1 becomes 0.75. A sun outside the picture gives a value
    // outside 0..1.
    glm::vec2 sunUv = glm::vec2(clip) / clip.w * 0.5f + 0.5f;
    // The integer division turns a side under 4 pixels into 0, so each side is held to at least 1.
    if (!target.Ensure({glm::max(frame.sceneSize / 4, glm::ivec2(1)), GL_R16F})) return {};

    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    target.Bind();
    ShaderProgram& rays = program_.Use(scene);
    rays.Set("uSunUv", sunUv);
    rays.Set("uAspect", static_cast<float>(frame.sceneSize.x) / frame.sceneSize.y);
    rays.Set("uLength", std::clamp(settings.length, 0.0f, 1.0f));
    triangle.Draw();
    return {target.colorTexture(), frame.sunRadiance * strength};
}

}  // namespace gw
