#pragma once
// A button that is held rather than tapped: onPress when the first finger, key or script
// takes hold of it, onRelease when the last one lets go. The machine's pedals and arm
// buttons are these: a press operation sets a request and the release operation clears it.

#include <vector>

#include "platform/core/event.h"
#include "platform/core/ui_hooks.h"
#include "platform/input/key_code.h"
#include "platform/ui/ui_control.h"

namespace gw {

class HoldButton : public UiControl, public Pressable {
  public:
    Event onPress;
    Event onRelease;
    std::vector<KeyCode> keys;

    bool isHeld() const { return holders_ != 0; }
    bool isPressed() const override { return isHeld(); }

    // Scripted hold and let go; they count as one more holder beside fingers and keys.
    void Press() override;
    void Release() override { LetGo(kScript); }

    void OnPointerDown(const PointerEvent&) override { Hold(kFinger); }
    void OnPointerUp(const PointerEvent&, bool) override { LetGo(kFinger); }
    void OnKeys(const Input& input) override;
    void CancelInput() override;

  private:
    enum Holder : unsigned { kFinger = 1, kKey = 2, kScript = 4 };
    void Hold(Holder holder);
    void LetGo(Holder holder);

    unsigned holders_ = 0;
};

}  // namespace gw
