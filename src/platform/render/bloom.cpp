#include "platform/render/bloom.h"

#include <algorithm>

namespace gw {

namespace {

// Four bilinear taps cover a 4 x 4 block of the source: a clean reduction to a quarter.
// With a threshold, only light above it passes (with a soft knee, so nothing pops).
constexpr const char* kShrinkFragment = R"(
uniform sampler2D uSource;
uniform vec2 uSourceTexel;
uniform float uThreshold;  // below 0: no threshold
void main() {
    vec3 c = 0.25 * (texture(uSource, vUv + uSourceTexel * vec2(-1.0, -1.0)).rgb +
                     texture(uSource, vUv + uSourceTexel * vec2(1.0, -1.0)).rgb +
                     texture(uSource, vUv + uSourceTexel * vec2(-1.0, 1.0)).rgb +
                     texture(uSource, vUv + uSourceTexel * vec2(1.0, 1.0)).rgb);
    if (uThreshold >= 0.0) {
        c = min(c, vec3(8.0));  // the sun's disc must not flood the screen
        float brightness = max(c.r, max(c.g, c.b));
        float knee = 0.5 * uThreshold + 1e-4;
        float soft = clamp(brightness - uThreshold + knee, 0.0, 2.0 * knee);
        soft = soft * soft / (4.0 * knee);
        c *= max(soft, brightness - uThreshold) / max(brightness, 1e-4);
    }
    fragColor = vec4(c, 1.0);
}
)";

// Nine Gaussian taps read as five bilinear fetches along one axis.
constexpr const char* kBlurFragment = R"(
uniform sampler2D uSource;
uniform vec2 uStep;
void main() {
    vec3 c = texture(uSource, vUv).rgb * 0.2270270;
    c += texture(uSource, vUv + uStep * 1.3846154).rgb * 0.3162162;
    c += texture(uSource, vUv - uStep * 1.3846154).rgb * 0.3162162;
    c += texture(uSource, vUv + uStep * 3.2307692).rgb * 0.0702703;
    c += texture(uSource, vUv - uStep * 3.2307692).rgb * 0.0702703;
    fragColor = vec4(c, 1.0);
}
)";

glm::ivec2 Reduced(glm::ivec2 size, int by) {
    return glm::max(size / by, glm::ivec2(1));
}

void Shrink(ShaderProgram& program, GLuint source, glm::ivec2 sourceSize, float threshold,
            Framebuffer& into, FullscreenTriangle& triangle) {
    into.Bind();
    program.Use();
    program.Set("uSourceTexel", 1.0f / glm::vec2(sourceSize));
    program.Set("uThreshold", threshold);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, source);
    triangle.Draw();
}

}  // namespace

bool Bloom::Init(std::string& error) {
    shrink_ = ShaderProgram::Build("bloom shrink", FullscreenVertexSource(),
                                   FullscreenFragmentSource(kShrinkFragment), error);
    if (!shrink_) return false;
    blur_ = ShaderProgram::Build("bloom blur", FullscreenVertexSource(),
                                 FullscreenFragmentSource(kBlurFragment), error);
    return blur_.has_value();
}

void Bloom::Blur(Framebuffer (&pair)[2], FullscreenTriangle& triangle) {
    glm::vec2 texel = 1.0f / glm::vec2(pair[0].spec().size);
    blur_->Use();
    glActiveTexture(GL_TEXTURE0);
    pair[1].Bind();
    blur_->Set("uStep", glm::vec2(texel.x, 0));
    glBindTexture(GL_TEXTURE_2D, pair[0].colorTexture());
    triangle.Draw();
    pair[0].Bind();
    blur_->Set("uStep", glm::vec2(0, texel.y));
    glBindTexture(GL_TEXTURE_2D, pair[1].colorTexture());
    triangle.Draw();
}

BloomResult Bloom::Apply(GLuint scene, glm::ivec2 sceneSize, const BloomSettings& settings,
                         BloomTargets& targets, FullscreenTriangle& triangle) {
    glm::ivec2 quarter = Reduced(sceneSize, 4), eighth = Reduced(sceneSize, 8);
    for (Framebuffer& target : targets.quarter) {
        if (!target.Ensure({quarter, GL_RGBA16F})) return {};
    }
    for (Framebuffer& target : targets.eighth) {
        if (!target.Ensure({eighth, GL_RGBA16F})) return {};
    }
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    shrink_->Use();
    shrink_->Set("uSource", 0);
    blur_->Use();
    blur_->Set("uSource", 0);
    Shrink(*shrink_, scene, sceneSize, std::max(settings.threshold, 0.0f), targets.quarter[0],
           triangle);
    Blur(targets.quarter, triangle);
    Shrink(*shrink_, targets.quarter[0].colorTexture(), quarter, -1.0f, targets.eighth[0],
           triangle);
    Blur(targets.eighth, triangle);
    return {targets.quarter[0].colorTexture(), targets.eighth[0].colorTexture()};
}

}  // namespace gw
