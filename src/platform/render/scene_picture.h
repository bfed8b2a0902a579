#pragma once
// The scene's linear picture as the image passes read it: a plain texture, or the
// multisampled one itself, so that no pass has to resolve it into a copy first.
//
//   program->Use();
//   BindScenePicture(*program, picture);   // then ScenePixel(uv, samples) in GLSL

#include "platform/render/gl_object.h"
#include "platform/render/shader_program.h"

namespace gw {

struct ScenePicture {
    GLuint texture = 0;  // GL_TEXTURE_2D, or GL_TEXTURE_2D_MULTISAMPLE when samples > 0
    int samples = 0;
};

// GLSL: ScenePixel(uv, most) is the picture at uv, the mean of at most `most` of the
// pixel's samples when multisampled (the pixel under uv, not filtered between pixels).
inline constexpr const char* kGlslScenePicture = R"(
uniform sampler2D uScene;
uniform sampler2DMS uSceneSamples;
uniform int uSceneSampleCount;
vec4 ScenePixel(vec2 uv, int most) {
    if (uSceneSampleCount == 0) return texture(uScene, uv);
    ivec2 size = textureSize(uSceneSamples);
    ivec2 p = clamp(ivec2(uv * vec2(size)), ivec2(0), size - 1);
    int n = min(uSceneSampleCount, most);
    vec4 sum = vec4(0.0);
    for (int i = 0; i < n; ++i) sum += texelFetch(uSceneSamples, p, i);
    return sum / float(n);
}
)";

// Texture unit of the multisampled picture; the plain one is read from unit 0.
inline constexpr int kSceneSamplesUnit = 3;

// Binds `picture` for ScenePixel in `program`, which must be in use; leaves unit 0 active.
void BindScenePicture(ShaderProgram& program, const ScenePicture& picture);

}  // namespace gw
