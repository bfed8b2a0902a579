/*
 * Registers the fixed joint with the fields and operations shared by all joints.
 */
#include "platform/physics/fixed_joint.h"

namespace gw {

GW_REGISTER_COMPONENT(FixedJoint) {
    DescribeJointFields(t);
}

}  // namespace gw
