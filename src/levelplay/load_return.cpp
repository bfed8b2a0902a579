#include "levelplay/load_return.h"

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
    return at.y < lowestY || at.x < yardMin.x || at.x > yardMax.x || at.z < yardMin.y ||
           at.z > yardMax.y;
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
    Log::Info("LoadReturn: " + gameObject().path() + " left the yard and is back at its start");
}

GW_REGISTER_COMPONENT(LoadReturn) {
    t.field("lowestY", &LoadReturn::lowestY)
        .field("yardMin", &LoadReturn::yardMin)
        .field("yardMax", &LoadReturn::yardMax)
        .field("secondsOut", &LoadReturn::secondsOut);
}

}  // namespace gw
