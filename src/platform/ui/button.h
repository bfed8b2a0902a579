#pragma once
// A push button: a tap (or one of its keys going down) raises onClick.

#include <vector>

#include "platform/core/event.h"
#include "platform/core/ui_hooks.h"
#include "platform/input/key_code.h"
#include "platform/ui/tap_control.h"

namespace gw {

class Button : public TapControl, public Clickable {
  public:
    Event onClick;
    // Keys that press the button too, so every screen works without a touch screen.
    std::vector<KeyCode> keys;

    // A scripted tap; ignored (with a warning) while a finger could not press it either.
    void Click() override;
    void OnKeys(const Input& input) override;

  protected:
    void OnTap() override { onClick.Invoke(); }
};

}  // namespace gw
