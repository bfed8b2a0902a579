/*
 * Registers five Text fields under the string names given here; it does no drawing or layout
 * itself.
 */
#include "platform/ui/text.h"

#include "platform/core/registry.h"

namespace gw {

GW_REGISTER_COMPONENT(Text) {
    t.field("text", &Text::text)
        .field("fontSize", &Text::fontSize)
        .field("color", &Text::color)
        .field("alignment", &Text::alignment)
        .field("raycastTarget", &Text::raycastTarget);
}

}  // namespace gw
