#pragma once
// The back-up alarm: on an object with a looping beep source, it sounds while the machine
// rolls backwards faster than `onSpeed` and stops once it is slower than `offSpeed`, so
// a machine stopping in reverse does not stutter the beep.

#include "machine/machine_motion.h"
#include "platform/core/component.h"

namespace gw {

class ReverseBeeper : public Component {
  public:
    float onSpeed = 0.3f;  // metres a second backwards
    float offSpeed = 0.1f;

    void Start() override;
    void Update() override;

  private:
    MachineSoundRefs refs_;
};

}  // namespace gw
