#pragma once
// An on/off switch: a tap flips it and raises onValueChanged with the new state.

#include "platform/core/event.h"
#include "platform/core/ui_hooks.h"
#include "platform/ui/tap_control.h"

namespace gw {

class Toggle : public TapControl, public Clickable {
  public:
    bool isOn = false;
    Event onValueChanged;  // with the new state (bool)

    // Raises onValueChanged when the state changes; code that only shows a stored choice
    // uses the quiet form.
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on) { isOn = on; }
    // A scripted tap; ignored (with a warning) while a finger could not flip it either.
    void Click() override;

  protected:
    void OnTap() override { SetIsOn(!isOn); }
};

}  // namespace gw
