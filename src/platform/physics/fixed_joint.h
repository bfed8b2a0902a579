#pragma once
// Holds the body to the connected one as they stood when the joint was made: a load
// grabbed by a hook or a clamp.

#include "platform/physics/joint.h"

namespace gw {

class FixedJoint : public Joint {
  public:
    JointType jointType() const override { return JointType::Fixed; }
};

}  // namespace gw
