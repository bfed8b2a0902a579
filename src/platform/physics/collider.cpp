#include "platform/physics/collider.h"

#include "platform/core/engine.h"
#include "platform/physics/collision.h"
#include "platform/physics/component_descs.h"
#include "platform/physics/input_checks.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/rigidbody.h"

namespace gw {

const std::string& Collision::tag() const {
    static const std::string none;
    return gameObject ? gameObject->tag() : none;
}

Rigidbody* Collider::attachedRigidbody() const {
    return gameObject().GetComponentInParent<Rigidbody>();
}

void Collider::OnEnable() {
    if (auto* physics = engine().system<PhysicsSystem>()) physics->Join(*this);
}

void Collider::OnDisable() {
    if (auto* physics = engine().system<PhysicsSystem>()) physics->Leave(*this);
}

std::string Collider::ValidateLoaded() const {
    glm::vec3 e = extents();
    if (!(e.x > 0 && e.y > 0 && e.z > 0)) {
        return "a collider's size must be positive, got " + std::to_string(e.x) + " x " +
               std::to_string(e.y) + " x " + std::to_string(e.z);
    }
    // The shape the world would get, scaled by the transforms: one scaled to nothing is
    // refused here like any other bad size, not found out when the body joins.
    return ColliderProblem(DescribeCollider(*this));
}

}  // namespace gw
