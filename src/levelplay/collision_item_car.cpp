#include "levelplay/collision_item_car.h"

#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/registry.h"

namespace gw {

void CollisionItemCar::OnCountedHit() {
    // One blinker only: a second one in step with the first would undo its switches.
    if (!engine().routines().IsRunning(alarm_)) alarm_ = StartCoroutine(Alarm());
    if (auto* sound = GetComponent<AudioSource>()) sound->Play();
}

Routine CollisionItemCar::Alarm() {
    for (;;) {
        co_await WaitForSeconds{AlarmDelay};
        for (const Handle<Light>& light : AlarmLights) {
            if (light) light->SetEnabled(!light->enabled());
        }
    }
}

GW_REGISTER_COMPONENT(CollisionItemCar) {
    t.inherits<CollisionItem>();
    t.field("AlarmLights", &CollisionItemCar::AlarmLights)
        .field("AlarmDelay", &CollisionItemCar::AlarmDelay);
}

}  // namespace gw
