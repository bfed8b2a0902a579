/*
 * Only the volume is set here; the cue is the pitch of the same source, so the code that moves a
 * part needs no link to this component.
 */
#include "machine/hydraulic_sound.h"

#include "machine/hydraulic_keys.h"
#include "machine/machine_motion.h"
#include "platform/core/registry.h"
#include "platform/core/time.h"

namespace gw {

void HydraulicSound::Start() {
    source_ = GetComponent<AudioSource>();
    if (source_) source_->volume = restVolume;
}

void HydraulicSound::Update() {
    AudioSource* source = source_.get();
    if (source == nullptr) return;
    // The threshold lies midway, at 1.07, so neither pitch has to be matched exactly.
    const bool working = source->pitch > kRestPitch + 0.5f * (kWorkingPitch - kRestPitch);
    source->volume =
        Approach(source->volume, working ? workingVolume : restVolume, response, Time::deltaTime());
}

GW_REGISTER_COMPONENT(HydraulicSound) {
    t.field("restVolume", &HydraulicSound::restVolume)
        .field("workingVolume", &HydraulicSound::workingVolume)
        .field("response", &HydraulicSound::response);
}

}  // namespace gw
