#pragma once
// A decorative object that swings to and fro about its resting pose: a flag in the wind, a
// tower crane slewing over the skyline. The swing is a sine of `period` seconds with
// `amplitude` degrees about each local axis; `phase` (0..1 of a period) lets neighbours
// swing out of step. A second, faster ripple of `flutter` of the amplitude makes a flag's
// motion less regular.

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/core/component.h"

namespace gw {

class Sway : public Component {
  public:
    glm::vec3 amplitude{0.0f};
    float period = 4;
    float phase = 0;
    float flutter = 0;

    void Start() override;
    void Update() override;

  private:
    glm::quat rest_{1, 0, 0, 0};
    float time_ = 0;
};

}  // namespace gw
