/*
 * Registers Panel's three fields under the string names given here and adds no other behaviour.
 */
#include "platform/ui/panel.h"

#include "platform/core/registry.h"

namespace gw {

GW_REGISTER_COMPONENT(Panel) {
    t.field("color", &Panel::color)
        .field("cornerRadius", &Panel::cornerRadius)
        .field("raycastTarget", &Panel::raycastTarget);
}

}  // namespace gw
