/*
 * Finds the scene's T_Rings for the shared selection code and registers the row's fields and
 * button operations.
 */
#include "garage/t_ring_selection.h"

#include "platform/core/engine.h"
#include "platform/core/registry.h"

namespace gw {

// Searches afresh on each call, so rings follows a change of machine.
AccessoryApplier* T_RingSelection::LookUpApplier() {
    rings = engine().FindObjectOfType<T_Rings>();
    return rings.get();
}

GW_REGISTER_COMPONENT(T_RingSelection) {
    t.field("rings", &T_RingSelection::rings).field("tShop", &T_RingSelection::tShop);
    t.op("SelectRing", &T_RingSelection::SelectRing)
        .op("UpdateLocks", &T_RingSelection::UpdateLocks);
}

}  // namespace gw
