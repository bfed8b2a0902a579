#pragma once
// Turns every way about its anchor, keeping the anchors together: a hook on its rope, a
// ball hitch, a rope's segments. With limits, the axis swings at most swingLimit degrees
// off the direction it had when the joint was made, and turns about itself at most
// twistLimit degrees each way.

#include "platform/physics/joint.h"

namespace gw {

class BallJoint : public Joint {
  public:
    bool useLimits = false;
    float swingLimit = 45;
    float twistLimit = 45;

    JointType jointType() const override { return JointType::Ball; }
    JointLimits limits() const override;
};

}  // namespace gw
