#pragma once
// Where a wheel touches the ground, as its readers (skid marks, sounds) see it. The physics
// wheel is the usual source; tests and tools can stand in with their own values.

#include <glm/vec3.hpp>

namespace gw {

class Collider;

struct WheelHitInfo {
    glm::vec3 point{0};
    glm::vec3 normal{0};
    Collider* collider = nullptr;
    float forwardSlip = 0;
    float sidewaysSlip = 0;  // radians of slide across the tyre, positive to its right
};

class GroundHitSource {
  public:
    virtual ~GroundHitSource() = default;
    // False, with `hit` all zeros, while the wheel touches nothing.
    virtual bool GetGroundHit(WheelHitInfo& hit) const = 0;
};

}  // namespace gw
