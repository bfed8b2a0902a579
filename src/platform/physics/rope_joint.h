#pragma once
// Hangs the body on a rope of `length` metres from the connected anchor: the anchors come at
// most that far apart; slack, the rope holds nothing, taut it pulls along the line between
// them. The body turns every way about its anchor and swings as a pendulum, however light it
// is beside the rope's length or the body it hangs from; the joint belongs on the hanging
// side (the hook, the load) and names what it hangs from. A hoist changes `length` while it
// runs: shorter lifts the body, longer lets it down. With autoConfigureConnectedAnchor, the
// rope's top is `length` above the anchor along the axis when the joint is made.

#include "platform/physics/joint.h"

namespace gw {

class RopeJoint : public Joint {
  public:
    float length = 1;

    RopeJoint() { axis = {0, 1, 0}; }
    // For scripts and on-screen controls; a length below 0 is 0.
    void SetLength(float metres);

    JointType jointType() const override { return JointType::Rope; }
    JointLimits limits() const override;
};

}  // namespace gw
