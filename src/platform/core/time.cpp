/*
 * Forwards the static Time accessors to the TimeState of the current Engine.
 */
#include "platform/core/time.h"

#include "platform/core/engine.h"

namespace gw {
namespace {
TimeState& T() {
    return Engine::Current().time();
}
}  // namespace

float Time::time() {
    return static_cast<float>(T().time);
}
float Time::deltaTime() {
    // Code called from a fixed step gets that step's length, 0.02 by default, instead of the
    // frame's.
    return T().inFixedStep ? T().fixedDeltaTime : T().deltaTime;
}
float Time::unscaledTime() {
    return static_cast<float>(T().unscaledTime);
}
float Time::unscaledDeltaTime() {
    return T().unscaledDeltaTime;
}
float Time::timeScale() {
    return T().timeScale;
}
void Time::SetTimeScale(float scale) {
    // A negative scale is stored as 0, so -1 pauses game time.
    T().timeScale = scale < 0 ? 0 : scale;
}
float Time::fixedDeltaTime() {
    return T().fixedDeltaTime;
}
float Time::fixedTime() {
    return static_cast<float>(T().fixedTime);
}
int Time::frameCount() {
    return T().frameCount;
}

}  // namespace gw
