#pragma once
// Limits and the orbit shared by the orbit cameras.

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace gw {

// Mouse, axis and finger deltas to degrees of orbit, before the camera's own speeds.
inline constexpr float kOrbitGain = 0.02f;

// Where an orbit camera turned by `rotation` stands, `distance` behind `centre`.
inline glm::vec3 OrbitPoint(const glm::quat& rotation, float distance, const glm::vec3& centre) {
    return rotation * glm::vec3(0, 0, -distance) + centre;
}

// The pitch limit of both orbit cameras: one turn is taken off an angle beyond ±360
// degrees, then the angle is held inside [min, max]. Only values past a whole turn are
// wrapped, so a camera tilted up by 10 degrees (read back as 350) meets the upper limit.
float ClampAngle(float angle, float min, float max);

// `value` held inside [min, max]; limits set the wrong way round give `max`, never
// undefined behaviour (std::clamp's precondition).
float ClampBetween(float value, float min, float max);

}  // namespace gw
