#pragma once
// Raises an event every frame while a hold button is held. A hold button acts once on
// press and once on release; controls that must act in every frame they are held (steering
// that eases one step per call) get their per-frame calls from here.

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/ui/hold_button.h"

namespace gw {

class RepeatWhileHeld : public Component {
  public:
    // Empty: the hold button on this object.
    Handle<HoldButton> button;
    Event whileHeld;

    // One frame's call while held; Update makes it, and so does whoever drives the button
    // while its object is hidden.
    void Repeat();
    void Update() override { Repeat(); }

  private:
    HoldButton* Button() const;
};

}  // namespace gw
