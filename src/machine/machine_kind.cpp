/*
 * Registers the component and its one field, the machine's kind.
 */
#include "machine/machine_kind.h"

#include "platform/core/registry.h"

namespace gw {

GW_REGISTER_COMPONENT(MachineKind) {
    t.field("kind", &MachineKind::kind);
}

}  // namespace gw
