#pragma once
// Bloom and sun shafts together, in two small passes at an eighth of the picture's size:
// the first gathers what glows (light above a threshold) and the open sky near the sun, the
// second blurs the glow and casts the rays, each pixel gathering the open sky that lies
// between it and the sun's place on the screen, so that objects in front of the sun cut
// dark rays into its light. The output pass adds both over the picture. On software GL a
// pass costs about as much for waiting on the one before as for its pixels: two passes for
// both effects, where each of them took two of its own.

#include <array>
#include <string>

#include "platform/render/camera_view.h"
#include "platform/render/frame_info.h"
#include "platform/render/framebuffer.h"
#include "platform/render/glsl_common.h"
#include "platform/render/scene_picture.h"
#include "platform/render/shader_on_first_use.h"
#include "platform/render/shader_program.h"

namespace gw {

struct LightEffectTargets {
    Framebuffer gathered;
    Framebuffer spread;
};

struct LightEffectResult {
    GLuint texture = 0;        // glow in RGB, rays in alpha, an eighth of the size; 0: none
    float bloomIntensity = 0;  // how strongly the glow is added; 0 without bloom
    glm::vec3 rayColor{0};     // what full rays add to the picture; 0 without rays
};

class LightEffects {
  public:
    LightEffects();
    // `multisampled`: scene pictures may come multisampled.
    bool Init(bool multisampled, std::string& error);
    // `scene` is the linear picture of the frame; nothing when neither effect is on (rays
    // are left out while the sun is behind the camera), or the buffers cannot be made.
    LightEffectResult Apply(const FrameInfo& frame, const ScenePicture& scene,
                            const BloomSettings& bloom, const SunShaftSettings& shafts,
                            LightEffectTargets& targets, FullscreenTriangle& triangle);

  private:
    ScenePictureProgram gather_;
    std::array<ShaderOnFirstUse, 3> spread_;  // the glow, the rays, both
};

}  // namespace gw
