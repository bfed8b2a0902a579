/*
 * Registers the box collider with the shared collider fields and its size.
 */
#include "platform/physics/box_collider.h"

#include "platform/core/registry.h"

namespace gw {

GW_REGISTER_COMPONENT(BoxCollider) {
    DescribeColliderFields(t);
    t.field("size", &BoxCollider::size);
}

}  // namespace gw
