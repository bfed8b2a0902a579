/*
 * Registers the cylinder component: the shared collider fields come first, then radius and height.
 */
#include "platform/physics/cylinder_collider.h"

#include "platform/core/registry.h"

namespace gw {

GW_REGISTER_COMPONENT(CylinderCollider) {
    DescribeColliderFields(t);
    t.field("radius", &CylinderCollider::radius).field("height", &CylinderCollider::height);
}

}  // namespace gw
