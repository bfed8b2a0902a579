#pragma once
// The engine's note. On the machine's engine object, beside the engine's looping audio
// source: its pitch and loudness follow the machine's speed and the throttle (the load),
// idling low and quiet at rest. When the level begins the start clip plays and the engine
// runs up from a stall to idle over the first `startSeconds`.

#include "machine/machine_motion.h"
#include "platform/core/component.h"

namespace gw {

class EngineSound : public Component {
  public:
    float idlePitch = 0.8f;
    float fullPitch = 1.8f;  // flat out at top speed
    float idleVolume = 0.25f;
    float fullVolume = 0.5f;
    float speedShare = 0.65f;  // of the note's rise; the throttle gives the rest
    float response = 3;        // how fast the note follows the engine, per second
    float startSeconds = 1.2f;
    AssetRef<AudioClip> startClip;

    void Start() override;
    void Update() override;

  private:
    MachineSoundRefs refs_;
    float load_ = 0;
    float running_ = 0;  // seconds since the start
};

}  // namespace gw
