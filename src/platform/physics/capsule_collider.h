#pragma once
// A capsule standing along its object's Y axis: height includes both round ends.

#include "platform/physics/collider.h"

namespace gw {

class CapsuleCollider : public Collider {
  public:
    float radius = 0.5f;
    float height = 2;
    ColliderShape shape() const override { return ColliderShape::Capsule; }
    glm::vec3 extents() const override { return {radius * 2, height, radius * 2}; }
    std::string ValidateLoaded() const override;
};

}  // namespace gw
