#pragma once
// Bloom: the parts of the picture brighter than a threshold, shrunk to a quarter and an
// eighth of the size, blurred both ways and later added back over the picture.

#include <optional>
#include <string>

#include "platform/render/camera_view.h"
#include "platform/render/framebuffer.h"
#include "platform/render/glsl_common.h"
#include "platform/render/shader_program.h"

namespace gw {

struct BloomTargets {
    Framebuffer quarter[2];
    Framebuffer eighth[2];
};

struct BloomResult {
    GLuint nearGlow = 0;  // quarter size
    GLuint wideGlow = 0;  // eighth size
};

class Bloom {
  public:
    bool Init(std::string& error);
    // `scene` is the linear picture of `sceneSize` pixels.
    BloomResult Apply(GLuint scene, glm::ivec2 sceneSize, const BloomSettings& settings,
                      BloomTargets& targets, FullscreenTriangle& triangle);

  private:
    void Blur(Framebuffer (&pair)[2], FullscreenTriangle& triangle);

    std::optional<ShaderProgram> shrink_;
    std::optional<ShaderProgram> blur_;
};

}  // namespace gw
