#pragma once
// Culling: which items can be seen through a view-projection matrix.

#include <array>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace gw {

struct BoundingSphere {
    glm::vec3 centre{0};
    float radius = 0;
};

// The sphere around a local box after the world matrix (any scale, any rotation).
BoundingSphere WorldBounds(const glm::mat4& world, glm::vec3 localMin, glm::vec3 localMax);

class Frustum {
  public:
    explicit Frustum(const glm::mat4& viewProjection);
    bool Intersects(const BoundingSphere& sphere) const;

  private:
    std::array<glm::vec4, 6> planes_;
};

}  // namespace gw
