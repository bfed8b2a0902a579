#pragma once
// The mouse-driven orbit camera (the garage's): after the frame's other steps it circles
// `target_Car` by the "Mouse X" and "Mouse Y" axes, steps its distance by one unit a wheel
// turn, and holding Right Shift freezes the orbit. A scene may keep the distance within a
// window (the garage: never through the pivot) and turn it only while a finger or the left
// mouse button is down, so that moving the mouse to a button leaves the view alone.

#include <limits>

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
    float minDistance = std::numeric_limits<float>::lowest();  // ours: no window by default
    float maxDistance = std::numeric_limits<float>::max();
    bool turnOnlyWhileHeld = false;  // ours

    void LateUpdate() override;
};

}  // namespace gw
