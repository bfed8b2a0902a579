#pragma once
// A cylinder standing along its object's Y axis.

#include "platform/physics/collider.h"

namespace gw {

class CylinderCollider : public Collider {
  public:
    float radius = 0.5f;
    float height = 1;
    ColliderShape shape() const override { return ColliderShape::Cylinder; }
    glm::vec3 extents() const override { return {radius * 2, height, radius * 2}; }
};

}  // namespace gw
