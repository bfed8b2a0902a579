/*
 * Eases one smoothed speed share towards the vehicle's current one each frame and sets the
 * source's volume, pitch and playing state from it.
 */
#include "machine/tyre_sound.h"

#include "platform/core/registry.h"
#include "platform/core/time.h"

namespace gw {

void TyreSound::Start() {
    refs_.FindFor(*this);
}

void TyreSound::Update() {
    AudioSource* source = refs_.source.get();
    const VehicleController* vehicle = refs_.vehicle.get();
    if (source == nullptr || vehicle == nullptr) return;
    share_ = Approach(share_, SpeedShare(*vehicle), response, Time::deltaTime());
    source->volume = fullVolume * share_;
    source->pitch = 0.8f + 0.5f * share_;
    // Shares up to 0.02 count as standing; pitch runs from 0.8 at share 0 to 1.3 at share 1.
    const bool rolling = share_ > 0.02f;
    if (rolling && !source->isPlaying()) source->Play();
    if (!rolling && source->isPlaying()) source->Stop();
}

GW_REGISTER_COMPONENT(TyreSound) {
    t.field("fullVolume", &TyreSound::fullVolume).field("response", &TyreSound::response);
}

}  // namespace gw
