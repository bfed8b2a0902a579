/*
 * Each frame speed and throttle are blended into one load figure, smoothed, and turned into the
 * pitch and volume of the source beside this component. Start finds that source and the vehicle;
 * without a vehicle the target stays zero and the note settles at idle.
 */
#include "machine/engine_sound.h"

#include <algorithm>
#include <cmath>

#include "platform/core/registry.h"
#include "platform/core/time.h"

namespace gw {

void EngineSound::Start() {
    refs_.FindFor(*this);
    if (refs_.source && startClip) refs_.source->PlayOneShot(startClip);
}

void EngineSound::Update() {
    AudioSource* source = refs_.source.get();
    if (source == nullptr) return;
    const float dt = Time::deltaTime();
    running_ += dt;
    float target = 0;
    if (const VehicleController* vehicle = refs_.vehicle.get()) {
        // With the default share, half the top speed at full throttle gives 0.65 * 0.5 + 0.35 * 1
        // = 0.675.
        target = speedShare * SpeedShare(*vehicle) +
                 (1 - speedShare) * std::min(1.0f, std::abs(vehicle->throttle()));
    }
    load_ = Approach(load_, target, response, dt);
    // Running up from a stall: the note climbs to idle as the starter lets go.
    const float warm = startSeconds > 0 ? std::min(1.0f, running_ / startSeconds) : 1.0f;
    // Pitch climbs from half its value, volume from silence: at rest with the defaults, 0.6 s in,
    // warm is 0.5, pitch 0.6 and volume 0.125.
    source->pitch = (0.5f + 0.5f * warm) * (idlePitch + (fullPitch - idlePitch) * load_);
    source->volume = warm * (idleVolume + (fullVolume - idleVolume) * load_);
}

GW_REGISTER_COMPONENT(EngineSound) {
    t.field("idlePitch", &EngineSound::idlePitch)
        .field("fullPitch", &EngineSound::fullPitch)
        .field("idleVolume", &EngineSound::idleVolume)
        .field("fullVolume", &EngineSound::fullVolume)
        .field("speedShare", &EngineSound::speedShare)
        .field("response", &EngineSound::response)
        .field("startSeconds", &EngineSound::startSeconds)
        .field("startClip", &EngineSound::startClip);
}

}  // namespace gw
