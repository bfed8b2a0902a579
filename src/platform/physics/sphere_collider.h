/*
 * Describes a ball by its radius alone; the default of 0.5 gives extents of 1 on each axis.
 */
#pragma once

#include "platform/physics/collider.h"

namespace gw {

class SphereCollider : public Collider {
  public:
    float radius = 0.5f;
    ColliderShape shape() const override { return ColliderShape::Sphere; }
    glm::vec3 extents() const override { return glm::vec3(radius * 2); }
};

}  // namespace gw
