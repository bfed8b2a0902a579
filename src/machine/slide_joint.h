#pragma once
// A slide joint: the part's local position moves straight toward a stored local position.

#include <glm/vec3.hpp>

namespace gw {

class Transform;

// Moves `part` toward `target` by at most `maxDistance`, landing exactly on the target
// when it is that close. A missing part, or a NaN or infinite distance, moves nothing.
void StepSlideJoint(Transform* part, glm::vec3 target, float maxDistance);

}  // namespace gw
