/*
 * Adds scripted clicks and key presses to the button's tap; all of them end in the same onClick.
 */
#include "platform/ui/button.h"

#include "platform/core/registry.h"

namespace gw {

void Button::Click() {
    if (AcceptsScriptedInput("click")) onClick.Invoke();
}

void Button::OnKeys(const Input& input) {
    if (AnyKeyDown(input, keys)) onClick.Invoke();
}

GW_REGISTER_COMPONENT(Button) {
    DescribeControl(t);
    t.field("onClick", &Button::onClick).field("keys", &Button::keys);
}

}  // namespace gw
