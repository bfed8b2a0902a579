#pragma once
// A decorative object that turns on its own: a beacon's reflector, a fan, a wind gauge.
// Turns its object by `degreesPerSecond` about its local axes, in game time, so it stops
// with a paused game.

#include <glm/vec3.hpp>

#include "platform/core/component.h"

namespace gw {

class Rotator : public Component {
  public:
    glm::vec3 degreesPerSecond{0.0f};

    void Update() override;
};

}  // namespace gw
