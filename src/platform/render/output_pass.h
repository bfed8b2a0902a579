#pragma once
// The last step of a frame, one pass: glow and rays are added to the linear picture, which
// is then tone-mapped, sRGB-encoded and written to the target, smoothed by FXAA on the way
// when asked. Also the reverse, for cameras that draw over the picture already in their
// target.

#include <string>

#include "platform/render/glsl_common.h"
#include "platform/render/light_effects.h"
#include "platform/render/scene_picture.h"
#include "platform/render/shader_on_first_use.h"
#include "platform/render/shader_program.h"

namespace gw {

struct OutputInputs {
    ScenePicture scene;  // the linear picture
    glm::ivec2 sceneSize{0};
    LightEffectResult effects;
    float exposure = 1;
};

class OutputPass {
  public:
    OutputPass();
    // `multisampled`: scene pictures may come multisampled.
    bool Init(bool multisampled, std::string& error);
    // Writes to `target` (0: the window) of `targetSize`, stretching a smaller picture (a
    // render scale below 1). FXAA smooths plain pictures only (a multisampled one has its
    // samples).
    void Write(const OutputInputs& inputs, bool fxaa, GLuint target, glm::ivec2 targetSize,
               FullscreenTriangle& triangle);
    // Fills the bound scene buffer with a display-ready picture turned back into linear
    // light. `displayTexture` holds sRGB values as they are (`alreadyDecoded` false) or
    // is an sRGB texture that the sampler decodes.
    void DrawBackground(GLuint displayTexture, bool alreadyDecoded, float exposure,
                        FullscreenTriangle& triangle);

  private:
    ScenePictureProgram composite_;
    ShaderOnFirstUse fxaaWhole_;       // the picture as large as the target
    ShaderOnFirstUse fxaaStretching_;  // a smaller picture, stretched as it is smoothed
    ShaderOnFirstUse background_;      // depth-only cameras alone draw over a picture
};

}  // namespace gw
