/*
 * Notes the object's pose in Start, then tests its position and lean each frame. Time outside adds
 * up in secondsOut_, and when that reaches secondsOut the engine teleports the object to the noted
 * pose. A single frame back inside clears the sum, so only an unbroken stay outside counts.
 */
#include "levelplay/load_return.h"

#include <cmath>

#include <glm/trigonometric.hpp>

#include "platform/core/engine.h"
#include "platform/core/registry.h"
#include "platform/log/log.h"

namespace gw {

void LoadReturn::Start() {
    startPosition_ = transform().position();
    startRotation_ = transform().rotation();
}

bool LoadReturn::OutOfWorld() const {
    const glm::vec3 at = transform().position();
    const bool outOfYard = at.y < lowestY || at.x < yardMin.x || at.x > yardMax.x ||
                           at.z < yardMin.y || at.z > yardMax.y;
    // The height of the turned up axis is the cosine of the lean: 1 upright, 0 on its side. With
    // maxTilt 60, anything under 0.5 has tipped.
    const float upright = (transform().rotation() * glm::vec3(0, 1, 0)).y;
    return outOfYard || (maxTilt < 180 && upright < std::cos(glm::radians(maxTilt)));
}

void LoadReturn::Update() {
    if (!OutOfWorld()) {
        secondsOut_ = 0;
        return;
    }
    secondsOut_ += engine().time().deltaTime;
    if (secondsOut_ < secondsOut) return;
    secondsOut_ = 0;
    engine().Teleport(gameObject(), startPosition_, startRotation_);
    Log::Info("LoadReturn: " + gameObject().path() +
              " left the yard or tipped over and is back at its start");
}

GW_REGISTER_COMPONENT(LoadReturn) {
    t.field("lowestY", &LoadReturn::lowestY)
        .field("yardMin", &LoadReturn::yardMin)
        .field("yardMax", &LoadReturn::yardMax)
        .field("secondsOut", &LoadReturn::secondsOut)
        .field("maxTilt", &LoadReturn::maxTilt);
}

}  // namespace gw
