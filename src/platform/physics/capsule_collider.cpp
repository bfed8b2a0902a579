/*
 * Registers the capsule's fields and validates loaded values, with an empty string meaning no
 * fault.
 */
#include "platform/physics/capsule_collider.h"

#include "platform/core/registry.h"

namespace gw {

std::string CapsuleCollider::ValidateLoaded() const {
    if (std::string fault = Collider::ValidateLoaded(); !fault.empty()) return fault;
    // Equality is allowed and gives a sphere: radius 0.5 accepts height 1 but refuses 0.9.
    if (height < radius * 2) return "a capsule's height must be at least twice its radius";
    return {};
}

GW_REGISTER_COMPONENT(CapsuleCollider) {
    DescribeColliderFields(t);
    t.field("radius", &CapsuleCollider::radius).field("height", &CapsuleCollider::height);
}

}  // namespace gw
