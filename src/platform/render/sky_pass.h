#pragma once
// The procedural sky, drawn after opaque objects wherever nothing else was drawn.

#include <optional>
#include <string>

#include "platform/render/frame_info.h"
#include "platform/render/glsl_common.h"
#include "platform/render/shader_program.h"

namespace gw {

class SkyPass {
  public:
    bool Init(std::string& error);
    void Draw(const FrameInfo& frame, FullscreenTriangle& triangle);

  private:
    std::optional<ShaderProgram> program_;
};

}  // namespace gw
