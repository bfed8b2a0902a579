/*
 * Starts and stops a sound by the vehicle's signed speed.
 */
#include "machine/reverse_beeper.h"

#include "platform/core/registry.h"

namespace gw {

void ReverseBeeper::Start() {
    refs_.FindFor(*this);
}

void ReverseBeeper::Update() {
    AudioSource* source = refs_.source.get();
    const VehicleController* vehicle = refs_.vehicle.get();
    if (source == nullptr || vehicle == nullptr) return;
    // Negative speed is reverse, so -0.2 becomes 0.2: between the default limits of 0.1 and 0.3 a
    // playing beep goes on and a silent one stays silent.
    const float backwards = -vehicle->speed();
    if (!source->isPlaying() && backwards > onSpeed) source->Play();
    if (source->isPlaying() && backwards < offSpeed) source->Stop();
}

GW_REGISTER_COMPONENT(ReverseBeeper) {
    t.field("onSpeed", &ReverseBeeper::onSpeed).field("offSpeed", &ReverseBeeper::offSpeed);
}

}  // namespace gw
