#pragma once
// The hydraulic pump's loudness. Beside a part's looping hydraulic source: the pump hums
// quietly at rest and swells while the part works (its pitch is raised to the working
// pitch then), gliding both ways, so a joint starting or stopping is heard as the pump
// taking up and shedding load.

#include "platform/audio/audio_source.h"
#include "platform/core/component.h"

namespace gw {

class HydraulicSound : public Component {
  public:
    float restVolume = 0.06f;
    float workingVolume = 0.2f;
    float response = 5;  // per second

    void Start() override;
    void Update() override;

  private:
    Handle<AudioSource> source_;
};

}  // namespace gw
