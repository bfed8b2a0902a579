#pragma once
// The cab's steering wheel: turns its object about its own up axis (the wheel's column) by
// the machine's steering, `lockDegrees` at full lock to either side, from the pose it has in
// the prefab. Steering right (+1) turns the wheel clockwise as the driver sees it.

#include <glm/gtc/quaternion.hpp>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/physics/vehicle_controller.h"

namespace gw {

class SteeringWheelTurn : public Component {
  public:
    float lockDegrees = 270;

    void Start() override;
    void Update() override;

  private:
    Handle<VehicleController> vehicle_;
    glm::quat straight_{1, 0, 0, 0};
};

}  // namespace gw
