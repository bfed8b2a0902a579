#pragma once
// Sun shafts: a mask of open sky around the sun, smeared towards the sun's place on the
// screen in two radial blurs, so that objects in front of the sun cut dark rays into it.

#include <optional>
#include <string>

#include "platform/render/camera_view.h"
#include "platform/render/frame_info.h"
#include "platform/render/framebuffer.h"
#include "platform/render/glsl_common.h"
#include "platform/render/shader_program.h"

namespace gw {

struct SunShaftTargets {
    Framebuffer pair[2];
};

struct SunShaftResult {
    GLuint rays = 0;     // quarter size, one channel
    glm::vec3 color{0};  // what full rays add to the picture; 0 when there are none
};

class SunShafts {
  public:
    bool Init(std::string& error);
    // Nothing when the sun is behind the camera.
    SunShaftResult Apply(const FrameInfo& frame, GLuint scene, const SunShaftSettings& settings,
                         SunShaftTargets& targets, FullscreenTriangle& triangle);

  private:
    std::optional<ShaderProgram> mask_;
    std::optional<ShaderProgram> radial_;
};

}  // namespace gw
