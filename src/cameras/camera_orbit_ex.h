#pragma once
// The mouse-driven orbit camera (the garage's): after the frame's other steps it circles
// `target_Car` by the "Mouse X" and "Mouse Y" axes, steps its distance by one unit a wheel
// turn, and holding Right Shift freezes the orbit.

#include "platform/core/component.h"

namespace gw {

class CameraOrbitEx : public Component {
  public:
    Handle<Transform> target_Car;
    float distance = 6;
    float x = 0;  // yaw, degrees; starts at 0 whatever the transform's angles
    float y = 0;  // pitch, degrees
    float xSpeed = 250;
    float ySpeed = 120;
    float yMinLi = -30;
    float yMaxLi = 85;

    void LateUpdate() override;
};

}  // namespace gw
