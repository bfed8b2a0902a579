/*
 * Carries the rope's length from scripts and scene data into the joint's limits.
 */
#include "platform/physics/rope_joint.h"

#include <algorithm>
#include <cmath>

namespace gw {

void RopeJoint::SetLength(float metres) {
    // NaN or infinity keeps the old length; std::max alone would let NaN through.
    if (std::isfinite(metres)) length = std::max(metres, 0.0f);
}

JointLimits RopeJoint::limits() const {
    JointLimits limits;
    limits.length = length;
    return limits;
}

GW_REGISTER_COMPONENT(RopeJoint) {
    DescribeJointFields(t);
    t.field("length", &RopeJoint::length).op("SetLength", &RopeJoint::SetLength);
}

}  // namespace gw
