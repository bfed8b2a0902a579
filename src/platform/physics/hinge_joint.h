#pragma once
// Turns about its axis only, like a door on its hinges, a trailer's hitch pin or a boom's
// foot; with limits, the body's angle against the connected one stays within
// [minAngle, maxAngle] degrees (right-handed about the axis, 0 as the joint was made).

#include "platform/physics/joint.h"

namespace gw {

class HingeJoint : public Joint {
  public:
    bool useLimits = false;
    float minAngle = -90;
    float maxAngle = 90;

    JointType jointType() const override { return JointType::Hinge; }
    JointLimits limits() const override;
};

}  // namespace gw
