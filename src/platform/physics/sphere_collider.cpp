/*
 * Registers the fields described by DescribeColliderFields, then the sphere's own radius.
 */
#include "platform/physics/sphere_collider.h"

#include "platform/core/registry.h"

namespace gw {

GW_REGISTER_COMPONENT(SphereCollider) {
    DescribeColliderFields(t);
    t.field("radius", &SphereCollider::radius);
}

}  // namespace gw
