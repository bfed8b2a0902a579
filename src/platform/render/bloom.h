#pragma once
// Bloom: the parts of the picture brighter than a threshold, shrunk to an eighth of the
// size, blurred and later added back over the picture. Two small passes.

#include <optional>
#include <string>

#include "platform/render/camera_view.h"
#include "platform/render/framebuffer.h"
#include "platform/render/glsl_common.h"
#include "platform/render/scene_picture.h"
#include "platform/render/shader_program.h"

namespace gw {

struct BloomTargets {
    Framebuffer pair[2];
};

class Bloom {
  public:
    // `multisampled`: scene pictures may come multisampled.
    bool Init(bool multisampled, std::string& error);
    // `scene` is the linear picture of `sceneSize` pixels; returns the glow (an eighth of
    // the size), or 0 when the buffers cannot be made.
    GLuint Apply(const ScenePicture& scene, glm::ivec2 sceneSize, const BloomSettings& settings,
                 BloomTargets& targets, FullscreenTriangle& triangle);

  private:
    ScenePictureProgram bright_;
    std::optional<ShaderProgram> blur_;
};

}  // namespace gw
