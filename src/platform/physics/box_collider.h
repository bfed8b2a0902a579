/*
 * A box collider whose size holds full edge lengths, not half extents, before scale.
 */
#pragma once

#include "platform/physics/collider.h"

namespace gw {

class BoxCollider : public Collider {
  public:
    glm::vec3 size{1};
    ColliderShape shape() const override { return ColliderShape::Box; }
    glm::vec3 extents() const override { return size; }
};

}  // namespace gw
