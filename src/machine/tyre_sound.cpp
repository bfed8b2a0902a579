#include "machine/tyre_sound.h"

#include "machine/machine_motion.h"
#include "platform/core/registry.h"
#include "platform/core/time.h"

namespace gw {

void TyreSound::Start() {
    source_ = GetComponent<AudioSource>();
    vehicle_ = MachineControllerOf(*this);
}

void TyreSound::Update() {
    AudioSource* source = source_.get();
    const VehicleController* vehicle = vehicle_.get();
    if (source == nullptr || vehicle == nullptr) return;
    share_ = Approach(share_, SpeedShare(*vehicle), response, Time::deltaTime());
    source->volume = fullVolume * share_;
    source->pitch = 0.8f + 0.5f * share_;
    const bool rolling = share_ > 0.02f;
    if (rolling && !source->isPlaying()) source->Play();
    if (!rolling && source->isPlaying()) source->Stop();
}

GW_REGISTER_COMPONENT(TyreSound) {
    t.field("fullVolume", &TyreSound::fullVolume).field("response", &TyreSound::response);
}

}  // namespace gw
