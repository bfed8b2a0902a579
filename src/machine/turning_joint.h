#pragma once
// A turning joint: the part's local Euler angles live in a vector; a step adds to the one
// angle its axis names, clamps it and writes the whole vector to the part.

#include <glm/vec3.hpp>

#include "machine/joint_axis.h"

namespace gw {

class Transform;

// Adds `step` degrees to the axis's angle, clamped to [minAngle, maxAngle] (a value below
// the minimum takes the minimum, else one above the maximum takes the maximum, so inverted
// limits still give one defined answer), then writes `angles` to `part` when it is present.
// An axis outside the enumeration turns nothing and writes the unchanged angles back; a NaN
// or infinite step leaves the joint where it was.
void StepTurningJoint(Transform* part, glm::vec3& angles, JointAxis axis, float step,
                      float minAngle, float maxAngle);

}  // namespace gw
