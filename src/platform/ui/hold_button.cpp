#include "platform/ui/hold_button.h"

#include "platform/core/registry.h"

namespace gw {

void HoldButton::Press() {
    if (AcceptsScriptedInput("press")) Hold(kScript);
}

void HoldButton::OnKeys(const Input& input) {
    // A key pressed and released between two frames still gives a press and a release.
    const bool held = AnyKeyHeld(input, keys);
    if (held || AnyKeyDown(input, keys)) Hold(kKey);
    if (!held) LetGo(kKey);
}

void HoldButton::CancelInput() {
    if (holders_ == 0) return;
    holders_ = 0;
    // Going with its scene, there is nobody left to tell: what it drove goes too.
    if (!gameObject().isBeingDestroyed()) onRelease.Invoke();
}

void HoldButton::Hold(Holder holder) {
    const bool wasHeld = isHeld();
    holders_ |= holder;
    if (!wasHeld) onPress.Invoke();
}

void HoldButton::LetGo(Holder holder) {
    if (!(holders_ & holder)) return;
    holders_ &= ~holder;
    if (!isHeld()) onRelease.Invoke();
}

GW_REGISTER_COMPONENT(HoldButton) {
    DescribeControl(t);
    t.field("onPress", &HoldButton::onPress)
        .field("onRelease", &HoldButton::onRelease)
        .field("keys", &HoldButton::keys);
}

}  // namespace gw
