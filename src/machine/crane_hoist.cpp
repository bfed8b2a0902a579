/*
 * Changes the rope's length in small steps, from keys in Update or from direct calls to HoistUp
 * and HoistDown. Both directions end in Wind, the one place that keeps the length within its
 * limits.
 */
#include "machine/crane_hoist.h"

#include <algorithm>

#include "machine/hydraulic_keys.h"
#include "platform/core/engine.h"
#include "platform/core/registry.h"

namespace gw {

void CraneHoist::Update() {
    const Input& input = engine().input();
    // Either the arm or its audio source may be missing; the keys are then handled with a null
    // sound.
    AudioSource* sound = soundT ? soundT->audioF.get() : nullptr;
    KeyLine(input, KeyAB, KeyFOR, sound, [this] { HoistUp(); });
    KeyLine(input, KeyAB, KeyBAK, sound, [this] { HoistDown(); });
}

void CraneHoist::HoistUp() {
    // Negative shortens the rope. Scaling by frame time keeps the speed independent of frame rate:
    // 1 m/s over 0.02 s is 0.02 m.
    Wind(-speed * Time::deltaTime());
}

void CraneHoist::HoistDown() {
    Wind(speed * Time::deltaTime());
}

void CraneHoist::Wind(float metres) {
    RopeJoint* line = rope.get();
    if (!line) return;
    // A rope already outside the range (set so in the scene) comes back into it.
    const float lo = std::min(minLength, maxLength);
    // std::clamp needs its low bound no higher than its high one. Limits entered the wrong way
    // round, say 5 and 3, make both bounds 3.
    line->SetLength(std::clamp(line->length + metres, lo, std::max(lo, maxLength)));
}

GW_REGISTER_COMPONENT(CraneHoist) {
    t.field("rope", &CraneHoist::rope)
        .field("speed", &CraneHoist::speed)
        .field("minLength", &CraneHoist::minLength)
        .field("maxLength", &CraneHoist::maxLength)
        .field("KeyAB", &CraneHoist::KeyAB)
        .field("KeyFOR", &CraneHoist::KeyFOR)
        .field("KeyBAK", &CraneHoist::KeyBAK)
        .field("soundT", &CraneHoist::soundT);
    t.op("HoistUp", &CraneHoist::HoistUp).op("HoistDown", &CraneHoist::HoistDown);
}

}  // namespace gw
