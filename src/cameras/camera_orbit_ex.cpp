#include "cameras/camera_orbit_ex.h"

#include <algorithm>

#include "cameras/clamp_angle.h"
#include "platform/core/engine.h"
#include "platform/core/registry.h"

namespace gw {
namespace {

// The gains Right Shift gives back, whatever the scene had set.
constexpr float kFreeXSpeed = 250;
constexpr float kFreeYSpeed = 120;

}  // namespace

void CameraOrbitEx::LateUpdate() {
    const Input& input = engine().input();
    if (target_Car) {
        if (!turnOnlyWhileHeld || input.touchCount() > 0) {
            x += input.GetAxis("Mouse X") * xSpeed * kOrbitGain;
            y -= input.GetAxis("Mouse Y") * ySpeed * kOrbitGain;
        }
        y = ClampAngle(y, yMinLi, yMaxLi);
        const glm::quat rotation = QuaternionFromEuler({y, x, 0});
        // Past zero the camera stands ahead of the target, looking away from it.
        transform().SetPositionAndRotation(OrbitPoint(rotation, distance, target_Car->position()),
                                           rotation);
    }
    // Shows from the next frame on, inside the window when the scene sets one.
    const float wheel = input.GetAxis("Mouse ScrollWheel");
    if (wheel > 0)
        distance -= 1;
    else if (wheel < 0)
        distance += 1;
    distance = std::clamp(distance, std::min(minDistance, maxDistance), maxDistance);
    if (input.GetKeyDown(KeyCode::RightShift)) {
        xSpeed = ySpeed = 0;
    } else if (input.GetKeyUp(KeyCode::RightShift)) {
        xSpeed = kFreeXSpeed;
        ySpeed = kFreeYSpeed;
    }
}

GW_REGISTER_COMPONENT(CameraOrbitEx) {
    t.field("target_Car", &CameraOrbitEx::target_Car)
        .field("distance", &CameraOrbitEx::distance)
        .field("x", &CameraOrbitEx::x)
        .field("y", &CameraOrbitEx::y)
        .field("xSpeed", &CameraOrbitEx::xSpeed)
        .field("ySpeed", &CameraOrbitEx::ySpeed)
        .field("yMinLi", &CameraOrbitEx::yMinLi)
        .field("yMaxLi", &CameraOrbitEx::yMaxLi)
        .field("minDistance", &CameraOrbitEx::minDistance)
        .field("maxDistance", &CameraOrbitEx::maxDistance)
        .field("turnOnlyWhileHeld", &CameraOrbitEx::turnOnlyWhileHeld);
}

}  // namespace gw
