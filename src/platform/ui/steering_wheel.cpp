/*
 * Keeps one wheel angle that either the finger or, when no finger holds it, Update moves. A press
 * only records where the finger is; each drag then adds the sweep since the last known finger
 * angle. Update follows the input axis while it is non-zero and otherwise springs back to 0.
 */
#include "platform/ui/steering_wheel.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "platform/core/engine.h"
#include "platform/core/registry.h"

namespace gw {
namespace {
// Inside this share of the wheel's radius a small finger move swings the angle wildly.
constexpr float kCentreShare = 0.1f;
}  // namespace

float SteeringWheel::value() const {
    if (!(maximumSteeringAngle > 0.0f)) return 0.0f;
    return std::clamp(angle_ / maximumSteeringAngle, -1.0f, 1.0f);
}

void SteeringWheel::Update() {
    if (held_) return;
    const float dt = engine().time().unscaledDeltaTime;
    const float axis = inputAxis.empty() ? 0.0f : engine().input().GetAxis(inputAxis);
    // A wheel that is not interactable ignores the axis and falls through to the spring back.
    if (axis != 0.0f && interactable) {
        const float limit = std::max(maximumSteeringAngle, 0.0f);
        const float target = std::clamp(axis, -1.0f, 1.0f) * limit;
        const float step = std::max(keyTurnSpeed, 0.0f) * dt;
        // min and max stop the step at the target, so the wheel cannot overshoot and jitter around
        // it.
        angle_ =
            angle_ < target ? std::min(angle_ + step, target) : std::max(angle_ - step, target);
        return;
    }
    if (angle_ == 0.0f) return;
    const float step = std::max(wheelReleasedSpeed, 0.0f) * dt;
    angle_ = angle_ > 0.0f ? std::max(angle_ - step, 0.0f) : std::min(angle_ + step, 0.0f);
}

bool SteeringWheel::FingerAngle(const PointerEvent& e, float& degrees) {
    const glm::vec2 offset = e.position - e.rect.center();
    const float radius = 0.5f * std::min(e.rect.width(), e.rect.height());
    if (glm::length(offset) <= radius * kCentreShare) return false;
    degrees = glm::degrees(std::atan2(offset.y, offset.x));
    return true;
}

void SteeringWheel::OnPointerDown(const PointerEvent& e) {
    held_ = true;
    haveFingerAngle_ = FingerAngle(e, lastFingerAngle_);
}

void SteeringWheel::OnPointerDrag(const PointerEvent& e) {
    if (!held_) return;
    float now = 0.0f;
    // Near the centre the last angle is kept, so the sweep resumes from it once the finger moves
    // out again.
    if (!FingerAngle(e, now)) return;
    if (haveFingerAngle_) {
        // The shorter way round, so crossing the left side (±180°) does not jump.
        const float swept = std::remainder(now - lastFingerAngle_, 360.0f);
        const float limit = std::max(maximumSteeringAngle, 0.0f);
        // atan2 grows counter-clockwise but angle_ counts clockwise, hence the minus: a finger
        // going from 170 to -170 sweeps +20 and takes 20 off angle_.
        angle_ = std::clamp(angle_ - swept, -limit, limit);
    }
    lastFingerAngle_ = now;
    haveFingerAngle_ = true;
}

void SteeringWheel::CancelInput() {
    held_ = false;
    haveFingerAngle_ = false;
}

GW_REGISTER_COMPONENT(SteeringWheel) {
    DescribeControl(t);
    t.field("maximumSteeringAngle", &SteeringWheel::maximumSteeringAngle)
        .field("wheelReleasedSpeed", &SteeringWheel::wheelReleasedSpeed)
        .field("inputAxis", &SteeringWheel::inputAxis)
        .field("keyTurnSpeed", &SteeringWheel::keyTurnSpeed);
}

}  // namespace gw
