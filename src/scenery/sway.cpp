/*
 * Sets an object's local rotation each frame to its starting pose turned by a sine of the elapsed
 * time.
 */
#include "scenery/sway.h"

#include <cmath>
#include <numbers>

#include "platform/core/game_object.h"
#include "platform/core/registry.h"
#include "platform/core/time.h"

namespace gw {

void Sway::Start() {
    rest_ = transform().localRotation();
}

void Sway::Update() {
    // Holds still, and keeps the division below from a zero period.
    if (period <= 0) return;
    time_ += Time::deltaTime();
    constexpr float kTwoPi = 2 * std::numbers::pi_v<float>;
    const float angle = kTwoPi * (time_ / period + phase);
    // 2.7 is not a whole number, so with flutter the motion does not repeat every period.
    const float swing = std::sin(angle) + flutter * std::sin(2.7f * angle + 1.3f);
    transform().SetLocalRotation(rest_ * glm::quat(glm::radians(amplitude * swing)));
}

GW_REGISTER_COMPONENT(Sway) {
    t.field("amplitude", &Sway::amplitude)
        .field("period", &Sway::period)
        .field("phase", &Sway::phase)
        .field("flutter", &Sway::flutter);
}

}  // namespace gw
