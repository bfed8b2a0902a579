#include "platform/render/sun_shafts.h"

#include <algorithm>

#include <glm/geometric.hpp>

namespace gw {

namespace {

// Open sky (alpha 0 in the scene) near the sun, fading with the distance to it.
constexpr const char* kMaskFragment = R"(
uniform sampler2D uScene;
uniform vec2 uSunUv;
uniform float uAspect;
uniform vec2 uSourceTexel;
void main() {
    float sky = 0.0;
    sky += 1.0 - texture(uScene, vUv + uSourceTexel * vec2(-1.0, -1.0)).a;
    sky += 1.0 - texture(uScene, vUv + uSourceTexel * vec2(1.0, -1.0)).a;
    sky += 1.0 - texture(uScene, vUv + uSourceTexel * vec2(-1.0, 1.0)).a;
    sky += 1.0 - texture(uScene, vUv + uSourceTexel * vec2(1.0, 1.0)).a;
    vec2 fromSun = (vUv - uSunUv) * vec2(uAspect, 1.0);
    float near = clamp(1.0 - length(fromSun) / 0.5, 0.0, 1.0);
    fragColor = vec4(0.25 * sky * near * near);
}
)";

constexpr const char* kRadialFragment = R"(
uniform sampler2D uSource;
uniform vec2 uSunUv;
uniform float uLength;
const int kSamples = 12;
void main() {
    vec2 step = (uSunUv - vUv) * (uLength / float(kSamples));
    vec2 uv = vUv;
    float sum = 0.0, total = 0.0, weight = 1.0;
    for (int i = 0; i < kSamples; ++i) {
        sum += texture(uSource, uv).r * weight;
        total += weight;
        weight *= 0.9;
        uv += step;
    }
    fragColor = vec4(sum / total);
}
)";

}  // namespace

bool SunShafts::Init(std::string& error) {
    mask_ = ShaderProgram::Build("sun shaft mask", FullscreenVertexSource(),
                                 FullscreenFragmentSource(kMaskFragment), error);
    if (!mask_) return false;
    radial_ = ShaderProgram::Build("sun shaft blur", FullscreenVertexSource(),
                                   FullscreenFragmentSource(kRadialFragment), error);
    return radial_.has_value();
}

SunShaftResult SunShafts::Apply(const FrameInfo& frame, GLuint scene,
                                const SunShaftSettings& settings, SunShaftTargets& targets,
                                FullscreenTriangle& triangle) {
    // Rays fade in as the camera turns towards the sun.
    float facing = glm::dot(frame.cameraForward, frame.sunToward);
    float strength = std::clamp(facing * 2.5f, 0.0f, 1.0f) * std::max(settings.intensity, 0.0f);
    glm::vec4 clip = frame.viewProjection * glm::vec4(frame.sunToward, 0.0f);
    if (strength <= 0 || clip.w <= 1e-4f) return {};
    glm::vec2 sunUv = glm::vec2(clip) / clip.w * 0.5f + 0.5f;

    glm::ivec2 size = glm::max(frame.sceneSize / 4, glm::ivec2(1));
    for (Framebuffer& target : targets.pair) {
        if (!target.Ensure({size, GL_R16F})) return {};
    }
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glActiveTexture(GL_TEXTURE0);

    targets.pair[0].Bind();
    mask_->Use();
    mask_->Set("uScene", 0);
    mask_->Set("uSunUv", sunUv);
    mask_->Set("uAspect", static_cast<float>(frame.sceneSize.x) / frame.sceneSize.y);
    mask_->Set("uSourceTexel", 1.0f / glm::vec2(frame.sceneSize));
    glBindTexture(GL_TEXTURE_2D, scene);
    triangle.Draw();

    // A long smear, then a short one that fills the gaps between its samples.
    radial_->Use();
    radial_->Set("uSource", 0);
    radial_->Set("uSunUv", sunUv);
    float length = std::clamp(settings.length, 0.0f, 1.0f);
    for (int pass = 0; pass < 2; ++pass) {
        targets.pair[1 - pass].Bind();
        radial_->Set("uLength", pass == 0 ? length : length * 0.25f);
        glBindTexture(GL_TEXTURE_2D, targets.pair[pass].colorTexture());
        triangle.Draw();
    }
    return {targets.pair[0].colorTexture(), frame.sunRadiance * strength};
}

}  // namespace gw
