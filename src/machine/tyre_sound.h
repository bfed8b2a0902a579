#pragma once
// The tyres on the yard's gravel: on an object with a looping crunch source, louder and a
// little higher the faster the machine rolls, silent when it stands.

#include "machine/machine_motion.h"
#include "platform/core/component.h"

namespace gw {

class TyreSound : public Component {
  public:
    float fullVolume = 0.3f;  // at top speed
    float response = 6;       // per second

    void Start() override;
    void Update() override;

  private:
    MachineSoundRefs refs_;
    float share_ = 0;
};

}  // namespace gw
