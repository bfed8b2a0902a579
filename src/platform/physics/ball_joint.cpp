/*
 * Describes the ball joint's limit settings as named fields and passes their values on unchanged,
 * with no range check, as JointLimits.
 */
#include "platform/physics/ball_joint.h"

namespace gw {

JointLimits BallJoint::limits() const {
    JointLimits limits;
    limits.ballLimited = useLimits;
    limits.swingLimit = swingLimit;
    limits.twistLimit = twistLimit;
    return limits;
}

GW_REGISTER_COMPONENT(BallJoint) {
    DescribeJointFields(t);
    t.field("useLimits", &BallJoint::useLimits)
        .field("swingLimit", &BallJoint::swingLimit)
        .field("twistLimit", &BallJoint::twistLimit);
}

}  // namespace gw
