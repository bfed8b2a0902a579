#pragma once
// Draws a frame's particle puffs into the scene's linear picture after the see-through
// surfaces: one instanced draw of a camera-facing quad, depth-tested against the scene but
// not writing depth, blended over it, lit by the sun and the sky's ambient light. The
// picture's alpha (where the sky shows) is left as it was.

#include <vector>

#include "platform/render/frame_info.h"
#include "platform/render/gl_object.h"
#include "platform/render/particle_quad.h"
#include "platform/render/shader_on_first_use.h"

namespace gw {

// Many scenes have no particles: the program is made when puffs are first drawn.
class ParticlePass {
  public:
    ParticlePass();
    // Returns the number of puffs drawn.
    std::size_t Draw(const FrameInfo& frame, const std::vector<ParticleQuad>& quads);

  private:
    ShaderOnFirstUse program_;
    GlName vertexArray_;
    GlName instances_;
};

}  // namespace gw
