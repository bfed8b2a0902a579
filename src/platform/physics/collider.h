#pragma once
// The base of every collider: a shape on an object, solid or a trigger volume. Colliders on
// the children of a body form one compound shape with it; a collider without a body above
// it is static, and one on an object moved by transform follows that object.

#include <string>

#include <glm/vec3.hpp>

#include "platform/core/component.h"
#include "platform/core/registry.h"

namespace gw {

class Rigidbody;

enum class ColliderShape { Box, Sphere, Capsule, Cylinder };

class Collider : public Component {
  public:
    bool isTrigger = false;
    glm::vec3 center{0};

    virtual ColliderShape shape() const = 0;
    // The size of the shape's bounding box in the object's own units, before scale.
    virtual glm::vec3 extents() const = 0;
    // The body this collider belongs to: on its own object or the nearest above it.
    Rigidbody* attachedRigidbody() const;

    std::string ValidateLoaded() const override;
    // The collider takes part in the physics while it is active and enabled.
    void OnEnable() override;
    void OnDisable() override;
};

// Registers the fields every collider has; each shape calls it in its registration.
template <class T>
void DescribeColliderFields(TypeBuilder<T>& t) {
    t.field("isTrigger", &T::isTrigger).field("center", &T::center);
}

}  // namespace gw
