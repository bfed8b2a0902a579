/*
 * Invokes the event once per Repeat call while the button is held; the button is looked up each
 * time, and a missing one does nothing.
 */
#include "machine/repeat_while_held.h"

#include "platform/core/registry.h"

namespace gw {

void RepeatWhileHeld::Repeat() {
    const HoldButton* held = Button();
    if (held && held->isHeld()) whileHeld.Invoke();
}

HoldButton* RepeatWhileHeld::Button() const {
    return button ? button.get() : GetComponent<HoldButton>();
}

GW_REGISTER_COMPONENT(RepeatWhileHeld) {
    t.field("button", &RepeatWhileHeld::button).field("whileHeld", &RepeatWhileHeld::whileHeld);
}

}  // namespace gw
