#include "platform/render/output_pass.h"

#include <string>

namespace gw {

namespace {

constexpr const char* kCompositeFragment = R"(
uniform sampler2D uGlow;
uniform sampler2D uRays;
uniform float uBloomIntensity;
uniform vec3 uRayColor;
uniform float uExposure;
uniform int uLumaInAlpha;
void main() {
    vec3 c = ScenePixel(vUv, 16).rgb;
    if (uBloomIntensity > 0.0) {
        c += texture(uGlow, vUv).rgb * uBloomIntensity;
    }
    if (dot(uRayColor, uRayColor) > 0.0) c += texture(uRays, vUv).r * uRayColor;
    c = EncodeSrgb(Tonemap(c * uExposure));
    // Half a step of noise keeps the sky's gradients from banding in 8 bits.
    float noise = fract(52.9829189 * fract(dot(gl_FragCoord.xy, vec2(0.06711056, 0.00583715))));
    c += (noise - 0.5) / 255.0;
    fragColor = vec4(c, uLumaInAlpha != 0 ? Luma(c) : 1.0);
}
)";

// Fast approximate anti-aliasing: blends along the edge direction found from the luma of
// the four diagonal neighbours, keeping the result only if it stays within their range.
constexpr const char* kFxaaFragment = R"(
uniform sampler2D uImage;
uniform vec2 uTexel;
vec3 At(vec2 uv) { return texture(uImage, uv).rgb; }
vec4 Neighbour(ivec2 offset) {
#ifdef WHOLE_PIXELS
    ivec2 p = clamp(ivec2(gl_FragCoord.xy) + offset, ivec2(0), textureSize(uImage, 0) - 1);
    return texelFetch(uImage, p, 0);
#else
    return texture(uImage, vUv + vec2(offset) * uTexel);
#endif
}
void main() {
    vec4 middle = Neighbour(ivec2(0));
    float lumaA = Neighbour(ivec2(-1, -1)).a;
    float lumaB = Neighbour(ivec2(1, -1)).a;
    float lumaC = Neighbour(ivec2(-1, 1)).a;
    float lumaD = Neighbour(ivec2(1, 1)).a;
    float lowest = min(middle.a, min(min(lumaA, lumaB), min(lumaC, lumaD)));
    float highest = max(middle.a, max(max(lumaA, lumaB), max(lumaC, lumaD)));
    if (highest - lowest < max(0.0312, highest * 0.125)) {
        fragColor = vec4(middle.rgb, 1.0);
        return;
    }
    vec2 dir = vec2((lumaC + lumaD) - (lumaA + lumaB), (lumaA + lumaC) - (lumaB + lumaD));
    float reduce = max((lumaA + lumaB + lumaC + lumaD) * 0.03125, 1.0 / 128.0);
    dir = clamp(dir / (min(abs(dir.x), abs(dir.y)) + reduce), -8.0, 8.0) * uTexel;
    vec3 inner = 0.5 * (At(vUv - dir / 6.0) + At(vUv + dir / 6.0));
    vec3 outer = 0.5 * inner + 0.25 * (At(vUv - dir * 0.5) + At(vUv + dir * 0.5));
    float lumaOuter = Luma(outer);
    fragColor = vec4(lumaOuter < lowest || lumaOuter > highest ? inner : outer, 1.0);
}
)";

constexpr const char* kBackgroundFragment = R"(
uniform sampler2D uImage;
uniform int uDecode;
uniform float uExposure;
void main() {
    vec3 c = texture(uImage, vUv).rgb;
    if (uDecode != 0) c = DecodeSrgb(c);
    fragColor = vec4(UndoTonemap(c) / uExposure, 1.0);
}
)";

void BindTexture(int unit, GLuint texture) {
    glActiveTexture(GL_TEXTURE0 + unit);
    glBindTexture(GL_TEXTURE_2D, texture);
}

// Where the picture is as large as the target its pixels are read whole, unfiltered, which
// software GL does several times faster; a smaller picture is stretched as it is read. Each
// form is its own program (software GL would pay for both reads behind a branch), and a run
// draws with one of them.
ShaderOnFirstUse FxaaProgram(bool wholePixels) {
    const std::string body =
        std::string(wholePixels ? "#define WHOLE_PIXELS\n" : "") + kFxaaFragment;
    return ShaderOnFirstUse(wholePixels ? "fxaa" : "stretching fxaa", FullscreenVertexSource(),
                            FullscreenFragmentSource(body.c_str()));
}

}  // namespace

OutputPass::OutputPass()
    : fxaaWhole_(FxaaProgram(true)),
      fxaaStretching_(FxaaProgram(false)),
      background_("background", FullscreenVertexSource(),
                  FullscreenFragmentSource(kBackgroundFragment)) {}

bool OutputPass::Init(bool multisampled, std::string& error) {
    return composite_.Build("composite", kCompositeFragment, multisampled, error);
}

void OutputPass::Write(const OutputInputs& inputs, bool fxaa, Framebuffer& ldr, GLuint target,
                       glm::ivec2 targetSize, FullscreenTriangle& triangle) {
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    // A picture drawn at fewer pixels than the target is stretched by the composite itself:
    // on software GL one pass over the target's pixels costs less than a smaller pass and
    // a stretching copy. FXAA needs the finished picture at its own size first.
    ShaderProgram* smoothing = nullptr;
    if (fxaa) smoothing = (inputs.sceneSize == targetSize ? fxaaWhole_ : fxaaStretching_).Get();
    const bool throughFxaa = smoothing && ldr.Ensure({inputs.sceneSize, GL_RGBA8});
    if (throughFxaa) {
        ldr.Bind();
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, target);
        glViewport(0, 0, targetSize.x, targetSize.y);
    }
    BindTexture(1, inputs.glow);
    BindTexture(2, inputs.shafts.rays);
    ShaderProgram& composite = composite_.Use(inputs.scene);
    composite.Set("uGlow", 1);
    composite.Set("uRays", 2);
    composite.Set("uBloomIntensity", inputs.glow ? inputs.bloomIntensity : 0.0f);
    composite.Set("uRayColor", inputs.shafts.rays ? inputs.shafts.color : glm::vec3(0));
    composite.Set("uExposure", inputs.exposure);
    composite.Set("uLumaInAlpha", throughFxaa ? 1 : 0);
    triangle.Draw();
    if (!throughFxaa) return;

    glBindFramebuffer(GL_FRAMEBUFFER, target);
    glViewport(0, 0, targetSize.x, targetSize.y);
    smoothing->Use();
    smoothing->Set("uImage", 0);
    smoothing->Set("uTexel", 1.0f / glm::vec2(inputs.sceneSize));
    BindTexture(0, ldr.colorTexture());
    triangle.Draw();
}

void OutputPass::DrawBackground(GLuint displayTexture, bool alreadyDecoded, float exposure,
                                FullscreenTriangle& triangle) {
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    ShaderProgram* background = background_.Get();
    if (!background) return;
    background->Use();
    background->Set("uImage", 0);
    background->Set("uDecode", alreadyDecoded ? 0 : 1);
    background->Set("uExposure", exposure);
    BindTexture(0, displayTexture);
    triangle.Draw();
}

}  // namespace gw
