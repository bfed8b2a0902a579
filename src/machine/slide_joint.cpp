/*
 * Takes one step along the straight line to the target, in local space.
 */
#include "machine/slide_joint.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "platform/core/transform.h"

namespace gw {

void StepSlideJoint(Transform* part, glm::vec3 target, float maxDistance) {
    if (!part || !std::isfinite(maxDistance)) return;
    const glm::vec3 from = part->localPosition();
    const glm::vec3 way = target - from;
    const float distance = glm::length(way);
    // Zero distance is taken here whatever maxDistance is, since the division below would give
    // NaN.
    if (distance == 0.0f || (maxDistance >= 0.0f && distance <= maxDistance)) {
        part->SetLocalPosition(target);
        return;
    }
    part->SetLocalPosition(from + way / distance * maxDistance);
}

}  // namespace gw
