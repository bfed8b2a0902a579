#pragma once
// Draws line segments straight into a finished picture, over everything, one pixel wide.

#include <string>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>

#include "platform/render/gl_object.h"
#include "platform/render/line_segment.h"
#include "platform/render/shader_on_first_use.h"

namespace gw {

// Most runs draw no lines (they outline colliders on request): the program is made when
// lines are first drawn.
class LinePass {
  public:
    LinePass();
    void Draw(const glm::mat4& viewProjection, const std::vector<LineSegment>& lines, GLuint target,
              glm::ivec2 targetSize);

  private:
    ShaderOnFirstUse program_;
    GlName vertexArray_;
    GlName vertices_;
    std::vector<float> packed_;
};

}  // namespace gw
