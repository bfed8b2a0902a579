#include "platform/render/light_effects.h"

#include <algorithm>

#include <glm/geometric.hpp>

namespace gw {

namespace {

// Sixteen bilinear taps cover the 8 x 8 block of the source under each pixel, so small
// bright spots neither vanish nor flicker. Only light above the threshold passes, with a
// soft knee so that nothing pops in. Alpha: how much of the block is open sky (alpha 0 in
// the scene) near the sun.
constexpr const char* kGatherFragment = R"(
uniform vec2 uSourceTexel;
uniform float uThreshold;
uniform vec2 uSunUv;
uniform float uAspect;
void main() {
    vec3 c = vec3(0.0);
    float sky = 0.0;
    for (int y = -3; y <= 3; y += 2) {
        for (int x = -3; x <= 3; x += 2) {
            vec4 p = ScenePixel(vUv + uSourceTexel * vec2(x, y), 1);
            c += min(p.rgb, vec3(8.0));
            sky += 1.0 - p.a;
        }
    }
    c *= 1.0 / 16.0;
    float brightness = max(c.r, max(c.g, c.b));
    float knee = 0.5 * uThreshold + 1e-4;
    float soft = clamp(brightness - uThreshold + knee, 0.0, 2.0 * knee);
    soft = soft * soft / (4.0 * knee);
    float near = clamp(1.0 - length((vUv - uSunUv) * vec2(uAspect, 1.0)) * 2.0, 0.0, 1.0);
    fragColor = vec4(c * (max(soft, brightness - uThreshold) / max(brightness, 1e-4)),
                     sky / 16.0 * near * near);
}
)";

// The glow: a 9 x 9 Gaussian read as 5 x 5 bilinear fetches, the same sum as blurring one
// axis and then the other. The rays: the open sky gathered along the way to the sun. One
// program for each effect and one for both: software GL would run a switched-off loop too.
constexpr const char* kSpreadFragment = R"(
uniform sampler2D uSource;
uniform vec2 uTexel;
uniform vec2 uSunUv;
uniform float uLength;
const float kOffsets[5] = float[](-3.2307692, -1.3846154, 0.0, 1.3846154, 3.2307692);
const float kWeights[5] = float[](0.0702703, 0.3162162, 0.2270270, 0.3162162, 0.0702703);
const int kSamples = 24;
void main() {
    vec3 c = vec3(0.0);
#ifdef BLOOM
    {
        for (int y = 0; y < 5; ++y) {
            vec3 row = vec3(0.0);
            for (int x = 0; x < 5; ++x) {
                row += texture(uSource, vUv + vec2(kOffsets[x], kOffsets[y]) * uTexel).rgb * kWeights[x];
            }
            c += row * kWeights[y];
        }
    }
#endif
    float rays = 0.0;
#ifdef RAYS
    {
        vec2 step = (uSunUv - vUv) * (uLength / float(kSamples));
        // Each pixel starts a different part of a step along: fine grain instead of rings.
        float start = fract(52.9829189 * fract(dot(gl_FragCoord.xy, vec2(0.06711056, 0.00583715))));
        vec2 uv = vUv + step * start;
        float total = 0.0, weight = 1.0;
        for (int i = 0; i < kSamples; ++i) {
            rays += texture(uSource, uv).a * weight;
            total += weight;
            weight *= 0.96;
            uv += step;
        }
        rays /= total;
    }
#endif
    fragColor = vec4(c, rays);
}
)";

ShaderOnFirstUse SpreadProgram(bool bloom, bool rays) {
    const std::string body = std::string(bloom ? "#define BLOOM\n" : "") +
                             (rays ? "#define RAYS\n" : "") + kSpreadFragment;
    return ShaderOnFirstUse(bloom ? (rays ? "glow and rays" : "glow") : "rays",
                            FullscreenVertexSource(), FullscreenFragmentSource(body.c_str()));
}

}  // namespace

LightEffects::LightEffects()
    : spread_{SpreadProgram(true, false), SpreadProgram(false, true), SpreadProgram(true, true)} {}

bool LightEffects::Init(bool multisampled, std::string& error) {
    return gather_.Build("glow gather", kGatherFragment, multisampled, error);
}

LightEffectResult LightEffects::Apply(const FrameInfo& frame, const ScenePicture& scene,
                                      const BloomSettings& bloom, const SunShaftSettings& shafts,
                                      LightEffectTargets& targets, FullscreenTriangle& triangle) {
    // Rays fade in as the camera turns towards the sun.
    glm::vec2 sunUv(0.5f);
    float rayStrength = 0;
    if (shafts.enabled) {
        const float facing = glm::dot(frame.cameraForward, frame.sunToward);
        const glm::vec4 clip = frame.viewProjection * glm::vec4(frame.sunToward, 0.0f);
        rayStrength = std::clamp(facing * 2.5f, 0.0f, 1.0f) * std::max(shafts.intensity, 0.0f);
        if (clip.w > 1e-4f) {
            sunUv = glm::vec2(clip) / clip.w * 0.5f + 0.5f;
        } else {
            rayStrength = 0;
        }
    }
    if (!bloom.enabled && rayStrength <= 0) return {};
    const glm::ivec2 size = glm::max(frame.sceneSize / 8, glm::ivec2(1));
    for (Framebuffer* target : {&targets.gathered, &targets.spread}) {
        if (!target->Ensure({size, GL_RGBA16F})) return {};
    }
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glActiveTexture(GL_TEXTURE0);

    targets.gathered.Bind();
    ShaderProgram& gather = gather_.Use(scene);
    gather.Set("uSourceTexel", 1.0f / glm::vec2(frame.sceneSize));
    gather.Set("uThreshold", std::max(bloom.threshold, 0.0f));
    gather.Set("uSunUv", sunUv);
    gather.Set("uAspect", static_cast<float>(frame.sceneSize.x) / frame.sceneSize.y);
    triangle.Draw();

    const bool rays = rayStrength > 0;
    ShaderProgram* spread = spread_[bloom.enabled ? (rays ? 2 : 0) : 1].Get();
    if (!spread) return {};
    targets.spread.Bind();
    spread->Use();
    spread->Set("uSource", 0);
    spread->Set("uTexel", 1.0f / glm::vec2(size));
    spread->Set("uSunUv", sunUv);
    spread->Set("uLength", std::clamp(shafts.length, 0.0f, 1.0f));
    glBindTexture(GL_TEXTURE_2D, targets.gathered.colorTexture());
    triangle.Draw();

    LightEffectResult result;
    result.texture = targets.spread.colorTexture();
    result.bloomIntensity = bloom.enabled ? std::max(bloom.intensity, 0.0f) : 0.0f;
    result.rayColor = frame.sunRadiance * rayStrength;
    return result;
}

}  // namespace gw
