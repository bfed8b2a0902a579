#include "platform/render/bloom.h"

#include <algorithm>

namespace gw {

namespace {

// Sixteen bilinear taps cover the 8 x 8 block of the source under each pixel, so small
// bright spots neither vanish nor flicker. Only light above the threshold passes, with a
// soft knee so that nothing pops in.
constexpr const char* kBrightFragment = R"(
uniform vec2 uSourceTexel;
uniform float uThreshold;
void main() {
    vec3 c = vec3(0.0);
    for (int y = -3; y <= 3; y += 2) {
        for (int x = -3; x <= 3; x += 2) {
            c += min(ScenePixel(vUv + uSourceTexel * vec2(x, y), 1).rgb, vec3(8.0));
        }
    }
    c *= 1.0 / 16.0;
    float brightness = max(c.r, max(c.g, c.b));
    float knee = 0.5 * uThreshold + 1e-4;
    float soft = clamp(brightness - uThreshold + knee, 0.0, 2.0 * knee);
    soft = soft * soft / (4.0 * knee);
    fragColor = vec4(c * (max(soft, brightness - uThreshold) / max(brightness, 1e-4)), 1.0);
}
)";

// A 9 x 9 Gaussian read as 5 x 5 bilinear fetches: the same sum as blurring one axis and
// then the other, in one pass, which on software GL costs less than a second pass does.
constexpr const char* kBlurFragment = R"(
uniform sampler2D uSource;
uniform vec2 uTexel;
const float kOffsets[5] = float[](-3.2307692, -1.3846154, 0.0, 1.3846154, 3.2307692);
const float kWeights[5] = float[](0.0702703, 0.3162162, 0.2270270, 0.3162162, 0.0702703);
void main() {
    vec3 c = vec3(0.0);
    for (int y = 0; y < 5; ++y) {
        vec3 row = vec3(0.0);
        for (int x = 0; x < 5; ++x) {
            row += texture(uSource, vUv + vec2(kOffsets[x], kOffsets[y]) * uTexel).rgb * kWeights[x];
        }
        c += row * kWeights[y];
    }
    fragColor = vec4(c, 1.0);
}
)";

}  // namespace

bool Bloom::Init(bool multisampled, std::string& error) {
    if (!bright_.Build("bloom bright", kBrightFragment, multisampled, error)) return false;
    blur_ = ShaderProgram::Build("bloom blur", FullscreenVertexSource(),
                                 FullscreenFragmentSource(kBlurFragment), error);
    return blur_.has_value();
}

GLuint Bloom::Apply(const ScenePicture& scene, glm::ivec2 sceneSize, const BloomSettings& settings,
                    BloomTargets& targets, FullscreenTriangle& triangle) {
    glm::ivec2 size = glm::max(sceneSize / 8, glm::ivec2(1));
    for (Framebuffer& target : targets.pair) {
        if (!target.Ensure({size, GL_RGBA16F})) return 0;
    }
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glActiveTexture(GL_TEXTURE0);

    targets.pair[0].Bind();
    ShaderProgram& bright = bright_.Use(scene);
    bright.Set("uSourceTexel", 1.0f / glm::vec2(sceneSize));
    bright.Set("uThreshold", std::max(settings.threshold, 0.0f));
    triangle.Draw();

    targets.pair[1].Bind();
    blur_->Use();
    blur_->Set("uSource", 0);
    blur_->Set("uTexel", 1.0f / glm::vec2(size));
    glBindTexture(GL_TEXTURE_2D, targets.pair[0].colorTexture());
    triangle.Draw();
    return targets.pair[1].colorTexture();
}

}  // namespace gw
