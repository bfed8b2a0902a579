#include "platform/render/output_pass.h"

#include <string>

namespace gw {

namespace {

// With FXAA (fast approximate anti-aliasing) the picture is blended along the edge direction
// found from the luma of the four diagonal neighbours, the blend kept only if it stays within
// their range. It reads the linear picture itself, so the smoothing costs no pass of its own.
constexpr const char* kCompositeFragment = R"(
uniform sampler2D uEffects;
uniform float uBloomIntensity;
uniform vec3 uRayColor;
uniform float uExposure;
uniform vec2 uTexel;
#ifdef FXAA
vec3 At(vec2 uv) { return ScenePixel(uv, 1).rgb; }
#ifdef WHOLE_PIXELS
// The pixel nearest each place: on software GL a filtered read of the linear picture costs
// several unfiltered ones. The blend's far taps take the nearest pixel too, which the
// near ones, read filtered between pixels, make up for.
vec3 Fetch(vec2 pixel) {
    ivec2 p = clamp(ivec2(pixel), ivec2(0), textureSize(uScene, 0) - 1);
    return texelFetch(uScene, p, 0).rgb;
}
vec3 Neighbour(ivec2 offset) { return Fetch(gl_FragCoord.xy + vec2(offset)); }
vec3 Far(vec2 uv) { return Fetch(uv / uTexel); }
#else
vec3 Neighbour(ivec2 offset) { return ScenePixel(vUv + vec2(offset) * uTexel, 1).rgb; }
vec3 Far(vec2 uv) { return At(uv); }
#endif
// About the luma of the pixel on the screen: tone-mapped (a cheap curve of the same shape)
// and near the sRGB curve.
float ScreenLuma(vec3 linear) {
    float l = Luma(linear) * uExposure;
    return sqrt(l / (l + 0.6));
}
vec3 Smoothed(vec3 middle) {
    float lumaM = ScreenLuma(middle);
    float lumaA = ScreenLuma(Neighbour(ivec2(-1, -1)));
    float lumaB = ScreenLuma(Neighbour(ivec2(1, -1)));
    float lumaC = ScreenLuma(Neighbour(ivec2(-1, 1)));
    float lumaD = ScreenLuma(Neighbour(ivec2(1, 1)));
    float lowest = min(lumaM, min(min(lumaA, lumaB), min(lumaC, lumaD)));
    float highest = max(lumaM, max(max(lumaA, lumaB), max(lumaC, lumaD)));
    if (highest - lowest < max(0.0312, highest * 0.125)) return middle;
    vec2 dir = vec2((lumaC + lumaD) - (lumaA + lumaB), (lumaA + lumaC) - (lumaB + lumaD));
    float reduce = max((lumaA + lumaB + lumaC + lumaD) * 0.03125, 1.0 / 128.0);
    dir = clamp(dir / (min(abs(dir.x), abs(dir.y)) + reduce), -8.0, 8.0) * uTexel;
    vec3 inner = 0.5 * (At(vUv - dir / 6.0) + At(vUv + dir / 6.0));
    vec3 outer = 0.5 * inner + 0.25 * (Far(vUv - dir * 0.5) + Far(vUv + dir * 0.5));
    float lumaOuter = ScreenLuma(outer);
    return lumaOuter < lowest || lumaOuter > highest ? inner : outer;
}
#endif
void main() {
    vec3 c = ScenePixel(vUv, 16).rgb;
#ifdef FXAA
    c = Smoothed(c);
#endif
    if (uBloomIntensity > 0.0 || dot(uRayColor, uRayColor) > 0.0) {
        vec4 effects = texture(uEffects, vUv);
        c += effects.rgb * uBloomIntensity + effects.a * uRayColor;
    }
    c = EncodeSrgb(Tonemap(c * uExposure));
    // Half a step of noise keeps the sky's gradients from banding in 8 bits.
    float noise = fract(52.9829189 * fract(dot(gl_FragCoord.xy, vec2(0.06711056, 0.00583715))));
    c += (noise - 0.5) / 255.0;
    fragColor = vec4(c, 1.0);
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

// Where the picture is as large as the target its neighbours are read whole, unfiltered,
// which software GL does several times faster; a smaller picture is stretched as it is read.
// Each form is its own program (software GL would pay for both reads behind a branch), and a
// run draws with one of them.
ShaderOnFirstUse FxaaProgram(bool wholePixels) {
    const std::string body = std::string("#define FXAA\n") +
                             (wholePixels ? "#define WHOLE_PIXELS\n" : "") + kCompositeFragment;
    return ShaderOnFirstUse(wholePixels ? "composite with fxaa" : "stretching composite with fxaa",
                            FullscreenVertexSource(), PlainPictureFragmentSource(body.c_str()));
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

void OutputPass::Write(const OutputInputs& inputs, bool fxaa, GLuint target, glm::ivec2 targetSize,
                       FullscreenTriangle& triangle) {
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    // A picture drawn at fewer pixels than the target is stretched by the composite itself:
    // on software GL one pass over the target's pixels costs less than a smaller pass and
    // a stretching copy.
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    glViewport(0, 0, targetSize.x, targetSize.y);
    BindTexture(1, inputs.effects.texture);
    ShaderProgram* program = nullptr;
    if (fxaa && inputs.scene.samples == 0) {
        program = (inputs.sceneSize == targetSize ? fxaaWhole_ : fxaaStretching_).Get();
        if (program) {
            program->Use();
            BindTexture(0, inputs.scene.texture);
        }
    }
    if (!program) program = &composite_.Use(inputs.scene);
    const bool effects = inputs.effects.texture != 0;
    program->Set("uEffects", 1);
    program->Set("uBloomIntensity", effects ? inputs.effects.bloomIntensity : 0.0f);
    program->Set("uRayColor", effects ? inputs.effects.rayColor : glm::vec3(0));
    program->Set("uExposure", inputs.exposure);
    program->Set("uTexel", 1.0f / glm::vec2(inputs.sceneSize));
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
