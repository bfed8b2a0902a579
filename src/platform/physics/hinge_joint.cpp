/*
 * Packs the hinge's fields, in degrees, into the limits that the joint checks read, and registers
 * them beside the shared joint fields.
 */
#include "platform/physics/hinge_joint.h"

namespace gw {

JointLimits HingeJoint::limits() const {
    JointLimits limits;
    limits.hingeLimited = useLimits;
    limits.minAngle = minAngle;
    limits.maxAngle = maxAngle;
    return limits;
}

GW_REGISTER_COMPONENT(HingeJoint) {
    DescribeJointFields(t);
    t.field("useLimits", &HingeJoint::useLimits)
        .field("minAngle", &HingeJoint::minAngle)
        .field("maxAngle", &HingeJoint::maxAngle);
}

}  // namespace gw
