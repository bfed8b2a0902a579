#pragma once
// Sun shafts: each pixel gathers the open sky (alpha 0 in the scene) lying between it and
// the sun's place on the screen, weighted towards the sun, so that objects in front of
// the sun cut dark rays into its glow. One pass at a quarter of the size.

#include <optional>
#include <string>

#include "platform/render/camera_view.h"
#include "platform/render/frame_info.h"
#include "platform/render/framebuffer.h"
#include "platform/render/glsl_common.h"
#include "platform/render/scene_picture.h"
#include "platform/render/shader_program.h"

namespace gw {

struct SunShaftResult {
    GLuint rays = 0;     // one channel, a quarter of the size
    glm::vec3 color{0};  // what full rays add to the picture; 0 when there are none
};

class SunShafts {
  public:
    // `multisampled`: scene pictures may come multisampled.
    bool Init(bool multisampled, std::string& error);
    // Nothing when the sun is behind the camera.
    SunShaftResult Apply(const FrameInfo& frame, const ScenePicture& scene,
                         const SunShaftSettings& settings, Framebuffer& target,
                         FullscreenTriangle& triangle);

  private:
    ScenePictureProgram program_;
};

}  // namespace gw
