/*
 * Taps and scripted clicks both flip the switch through SetIsOn, which stores the state before
 * raising the event, so listeners read the new one.
 */
#include "platform/ui/toggle.h"

#include "platform/core/registry.h"

namespace gw {

void Toggle::SetIsOn(bool on) {
    if (isOn == on) return;
    isOn = on;
    onValueChanged.Invoke(isOn);
}

void Toggle::Click() {
    if (AcceptsScriptedInput("click")) SetIsOn(!isOn);
}

GW_REGISTER_COMPONENT(Toggle) {
    DescribeControl(t);
    t.field("isOn", &Toggle::isOn).field("onValueChanged", &Toggle::onValueChanged);
    t.op("SetIsOn", &Toggle::SetIsOn);
}

}  // namespace gw
