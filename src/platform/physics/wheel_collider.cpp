/*
 * Keeps the wheel's last reported contact and answers ground-hit queries from it without casting a
 * ray. ReportContact writes the state, and GetGroundHit and the accessors read it; before the
 * first report the wheel counts as off the ground.
 */
#include "platform/physics/wheel_collider.h"

#include "platform/core/engine.h"
#include "platform/core/registry.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/rigidbody.h"

namespace gw {

bool WheelCollider::GetGroundHit(WheelHitInfo& hit) const {
    // The caller's hit is overwritten in both cases, so a reused struct does not carry an old
    // contact along.
    hit = grounded_ ? hit_ : WheelHitInfo{};
    return grounded_;
}

void WheelCollider::ReportContact(bool grounded, const WheelHitInfo& hit, float steerAngle,
                                  float rpm) {
    grounded_ = grounded;
    // A hit reported for a wheel in the air is dropped, while steer angle and rpm are kept, since
    // such a wheel can still steer and spin.
    hit_ = grounded ? hit : WheelHitInfo{};
    steerAngle_ = steerAngle;
    rpm_ = rpm;
}

void WheelCollider::OnEnable() {
    if (auto* physics = engine().system<PhysicsSystem>()) physics->Join(*this);
}

void WheelCollider::OnDisable() {
    if (auto* physics = engine().system<PhysicsSystem>()) physics->Leave(*this);
}

std::string WheelCollider::ValidateLoaded() const {
    // The negated test refuses NaN as well as zero and negative radii.
    if (!(radius > 0)) return "a wheel's radius must be positive";
    if (suspensionDistance < 0 || spring < 0 || damper < 0) {
        return "suspension values cannot be negative";
    }
    if (!gameObject().GetComponentInParent<Rigidbody>()) return "a wheel needs a body above it";
    return {};
}

GW_REGISTER_COMPONENT(WheelCollider) {
    t.field("radius", &WheelCollider::radius)
        .field("suspensionDistance", &WheelCollider::suspensionDistance)
        .field("spring", &WheelCollider::spring)
        .field("damper", &WheelCollider::damper)
        .field("forwardFriction", &WheelCollider::forwardFriction)
        .field("sidewaysFriction", &WheelCollider::sidewaysFriction)
        .field("motor", &WheelCollider::motor)
        .field("steer", &WheelCollider::steer)
        .field("wheelModel", &WheelCollider::wheelModel);
}

}  // namespace gw
