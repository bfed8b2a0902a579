#include "machine/reverse_beeper.h"

#include "machine/machine_motion.h"
#include "platform/core/registry.h"

namespace gw {

void ReverseBeeper::Start() {
    source_ = GetComponent<AudioSource>();
    vehicle_ = MachineControllerOf(*this);
}

void ReverseBeeper::Update() {
    AudioSource* source = source_.get();
    const VehicleController* vehicle = vehicle_.get();
    if (source == nullptr || vehicle == nullptr) return;
    const float backwards = -vehicle->speed();
    if (!source->isPlaying() && backwards > onSpeed) source->Play();
    if (source->isPlaying() && backwards < offSpeed) source->Stop();
}

GW_REGISTER_COMPONENT(ReverseBeeper) {
    t.field("onSpeed", &ReverseBeeper::onSpeed).field("offSpeed", &ReverseBeeper::offSpeed);
}

}  // namespace gw
