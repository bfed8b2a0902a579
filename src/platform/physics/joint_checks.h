#pragma once
// Refusals of bad joint descriptions before anything reaches Bullet: empty when sound, else
// one line naming the joint and the fault.

#include <string>

#include "platform/physics/joint_types.h"

namespace gw {

std::string JointProblem(const JointDesc& desc);
// Only the limits of the joint's own type count.
std::string JointLimitsProblem(JointType type, const std::string& name, const JointLimits& limits);

}  // namespace gw
