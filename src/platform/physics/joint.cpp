/*
 * Passes a joint's wishes on to the physics system: enabling or connecting ends in Join, disabling
 * or releasing in Leave. The outcome comes back through ReportState, the one place that sets the
 * connected flag. ValidateLoaded checks the joint's own numbers first, then the bodies at its two
 * ends, and last the limits of its type.
 */
#include "platform/physics/joint.h"

#include <cmath>

#include "platform/core/engine.h"
#include "platform/physics/input_checks.h"
#include "platform/physics/joint_checks.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/rigidbody.h"

namespace gw {

void Joint::Connect(GameObject* other) {
    connectedBody = other;
    broken_ = false;
    // A disabled joint only remembers the new target; OnEnable joins it later.
    if (!isActiveAndEnabled()) return;
    if (auto* physics = engine().system<PhysicsSystem>()) {
        // The old hold is given up before the new one is asked for.
        physics->Leave(*this);
        physics->Join(*this);
    }
}

void Joint::Release() {
    if (auto* physics = engine().system<PhysicsSystem>()) physics->Leave(*this);
}

void Joint::ReportState(bool connected, bool broken) {
    connected_ = connected;
    broken_ = broken;
}

void Joint::OnEnable() {
    broken_ = false;
    if (auto* physics = engine().system<PhysicsSystem>()) physics->Join(*this);
}

void Joint::OnDisable() {
    if (auto* physics = engine().system<PhysicsSystem>()) physics->Leave(*this);
}

std::string Joint::ValidateLoaded() const {
    if (!IsFinite(anchor) || !IsFinite(connectedAnchor)) return "a joint's anchors must be finite";
    if (!IsFinite(axis) || glm::length(axis) < 1e-6f) return "a joint's axis must not be zero";
    // Written as a negation so that NaN is refused too; infinity, the default, passes.
    if (!(breakForce > 0)) return "a joint's break force must be positive";
    const Rigidbody* body = gameObject().GetComponentInParent<Rigidbody>();
    if (!body) return "a joint needs a body at or above its object";
    const GameObject* other = connectedBody.get();
    if (other && other->GetComponentInParent<Rigidbody>() == body) {
        return "a joint's two ends are parts of the same body '" + body->gameObject().path() + "'";
    }
    return JointLimitsProblem(jointType(), gameObject().path(), limits());
}

}  // namespace gw
