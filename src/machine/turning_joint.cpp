/*
 * Steps one component of the caller's angle vector, which holds the joint's state, then applies
 * the vector to the part.
 */
#include "machine/turning_joint.h"

#include <cmath>

#include "platform/core/transform.h"

namespace gw {

void StepTurningJoint(Transform* part, glm::vec3& angles, JointAxis axis, float step,
                      float minAngle, float maxAngle) {
    if (!std::isfinite(step)) return;
    const int index = static_cast<int>(axis);
    if (index >= 0 && index < 3) {
        float angle = angles[index] + step;
        // From 80, a step of 15 gives 95, stored as 90 when maxAngle is 90.
        if (angle < minAngle)
            angle = minAngle;
        else if (angle > maxAngle)
            angle = maxAngle;
        angles[index] = angle;
    }
    if (part) part->SetLocalEulerAngles(angles);
}

}  // namespace gw
