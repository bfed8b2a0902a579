#pragma once
// A coloured line segment drawn over a finished picture (the physics debug view).

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace gw {

struct LineSegment {
    glm::vec3 from{0};
    glm::vec3 to{0};
    glm::vec4 color{1};  // as it shows on screen: not lit, not tone-mapped
};

}  // namespace gw
