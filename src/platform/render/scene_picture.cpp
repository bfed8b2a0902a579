/*
 * Puts one of two GLSL definitions of ScenePixel in front of the same fragment body, so one body
 * reads both kinds of picture. Build compiles the forms, and Use then picks one by the picture's
 * sample count and binds the picture to unit 0, where BuildForm pointed the sampler.
 */
#include "platform/render/scene_picture.h"

#include "platform/render/glsl_common.h"

namespace gw {
namespace {

// `most` goes unused here; it keeps the signature equal to the multisampled form's.
constexpr const char* kPlainPicture = R"(
uniform sampler2D uScene;
vec4 ScenePixel(vec2 uv, int most) { return texture(uScene, uv); }
)";

// The clamp matters at the far edge: at width 800, uv.x = 1.0 gives 800, one past the last texel,
// 799. `most` must be at least 1, since the sum is divided by n.
constexpr const char* kMultisampledPicture = R"(
uniform sampler2DMS uScene;
uniform int uSceneSampleCount;
vec4 ScenePixel(vec2 uv, int most) {
    ivec2 size = textureSize(uScene);
    ivec2 p = clamp(ivec2(uv * vec2(size)), ivec2(0), size - 1);
    int n = min(uSceneSampleCount, most);
    vec4 sum = vec4(0.0);
    for (int i = 0; i < n; ++i) sum += texelFetch(uScene, p, i);
    return sum / float(n);
}
)";

std::optional<ShaderProgram> BuildForm(std::string_view name, const char* picture, const char* body,
                                       std::string& error) {
    std::optional<ShaderProgram> program = ShaderProgram::Build(
        name, FullscreenVertexSource(),
        FullscreenFragmentSource((std::string(picture) + body).c_str()), error);
    if (program) {
        program->Use();
        program->Set("uScene", 0);
    }
    return program;
}

}  // namespace

std::string PlainPictureFragmentSource(const char* fragmentBody) {
    return FullscreenFragmentSource((std::string(kPlainPicture) + fragmentBody).c_str());
}

bool ScenePictureProgram::Build(std::string_view name, const char* fragmentBody, bool multisampled,
                                std::string& error) {
    plain_ = BuildForm(name, kPlainPicture, fragmentBody, error);
    if (!plain_ || !multisampled) return plain_.has_value();
    multisampled_ =
        BuildForm(std::string(name) + " (multisampled)", kMultisampledPicture, fragmentBody, error);
    // False here still leaves plain_ built.
    return multisampled_.has_value();
}

ShaderProgram& ScenePictureProgram::Use(const ScenePicture& picture) {
    const bool multisampled = picture.samples > 0;
    ShaderProgram& program = multisampled ? *multisampled_ : *plain_;
    program.Use();
    if (multisampled) program.Set("uSceneSampleCount", picture.samples);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(multisampled ? GL_TEXTURE_2D_MULTISAMPLE : GL_TEXTURE_2D, picture.texture);
    return program;
}

}  // namespace gw
