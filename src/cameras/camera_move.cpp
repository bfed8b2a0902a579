#include "cameras/camera_move.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "cameras/clamp_angle.h"
#include "platform/core/engine.h"
#include "platform/core/registry.h"
#include "platform/physics/rigidbody.h"

namespace gw {
namespace {

// The pinch's pixels to world units, with the gain.
constexpr float kPinchDivisor = 10.0f;

}  // namespace

void CameraMove::Awake() {
    camera_ = GetComponent<Camera>();
}

void CameraMove::Start() {
    StartCoroutine(Creation());
}

Routine CameraMove::Creation() {
    const glm::vec3 angles = transform().eulerAngles();
    x = angles.y;
    y = angles.x;
    if (auto* body = GetComponent<Rigidbody>()) body->freezeRotation = true;
    // The machine of a level is placed during its first frames.
    co_await WaitForSeconds{0.3f};
    x = newXValue;
    if (!isGarage) {
        if (GameObject* player = engine().FindWithTag("Player")) {
            target = &player->transform();
            // In a level the view starts behind the machine, wherever the level put it;
            // newXValue turns it off the machine's back by that much.
            const glm::vec3 ahead = target->forward();
            x += glm::degrees(std::atan2(ahead.x, ahead.z));
        }
    }
}

void CameraMove::Update() {
    if (!target || !camera_) return;
    // The gate holds the player's input only: the view keeps up with the machine, so that
    // switching to it shows the machine and not where the camera was left.
    if (canDrag) TakeInput();
    y = ClampAngle(y, static_cast<float>(yMinLimit), static_cast<float>(yMaxLimit));

    const glm::quat rotation = QuaternionFromEuler({y, x, 0});
    const glm::vec3 wanted =
        OrbitPoint(rotation, distance, target->position() + glm::vec3(0, yOffset, 0));
    const float t = ClampBetween(static_cast<float>(cameraSpeed), 0, 1);
    const glm::vec3 current = transform().position();
    transform().SetPositionAndRotation(current + (wanted - current) * t, rotation);
}

void CameraMove::TakeInput() {
    const Input& input = engine().input();
    distance = ClampBetween(distance + input.GetAxis("Mouse ScrollWheel") * distance, minDistance,
                            maxDistance);
    const int fingers = input.touchCount();
    if (fingers == 1 && input.GetTouch(0).phase == TouchPhase::Moved) {
        touch = input.GetTouch(0);
        Orbit(touch.deltaPosition.x, touch.deltaPosition.y);
    }
    if (fingers >= 2) Pinch(input.GetTouch(0), input.GetTouch(1));
    if (fingers == 2) Orbit(input.GetAxis("Mouse X"), input.GetAxis("Mouse Y"));
}

void CameraMove::Orbit(float dx, float dy) {
    // With a gain of 175, a drag of 10 pixels turns the yaw by 10 * 175 * 0.02 = 35 degrees.
    x += dx * xSpeed * kOrbitGain;
    y -= dy * ySpeed * kOrbitGain;
}

void CameraMove::Pinch(const Touch& first, const Touch& second) {
    if (first.phase != TouchPhase::Moved && second.phase != TouchPhase::Moved) return;
    curDist = glm::distance(first.position, second.position);
    // Fingers moving alike give no step; deltas of (3, 0) and (-2, 0) at a pinch speed of 2 give 5
    // * 2 / 10 = 1 unit.
    const float step =
        glm::distance(first.deltaPosition, second.deltaPosition) * pinchSpeed / kPinchDivisor;
    // Apart moves the camera away, together brings it closer; the wheel's clamp next frame
    // brings an overshoot back.
    distance += curDist > lastDist ? step : -step;
    lastDist = curDist;
}

GW_REGISTER_COMPONENT(CameraMove) {
    t.field("target", &CameraMove::target)
        .field("distance", &CameraMove::distance)
        .field("cameraSpeed", &CameraMove::cameraSpeed)
        .field("xSpeed", &CameraMove::xSpeed)
        .field("ySpeed", &CameraMove::ySpeed)
        .field("pinchSpeed", &CameraMove::pinchSpeed)
        .field("lastDist", &CameraMove::lastDist)
        .field("curDist", &CameraMove::curDist)
        .field("yMinLimit", &CameraMove::yMinLimit)
        .field("yMaxLimit", &CameraMove::yMaxLimit)
        .field("xLimMin", &CameraMove::xLimMin)
        .field("xLimMax", &CameraMove::xLimMax)
        .field("minDistance", &CameraMove::minDistance)
        .field("maxDistance", &CameraMove::maxDistance)
        .field("x", &CameraMove::x)
        .field("y", &CameraMove::y)
        .field("canDrag", &CameraMove::canDrag)
        .field("isGarage", &CameraMove::isGarage)
        .field("newXValue", &CameraMove::newXValue)
        .field("yOffset", &CameraMove::yOffset);
}

}  // namespace gw
