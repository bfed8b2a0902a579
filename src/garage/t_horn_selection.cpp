/*
 * Finds the scene's T_Horn for the shared selection code and registers the row's fields and button
 * operations.
 */
#include "garage/t_horn_selection.h"

#include "platform/core/engine.h"
#include "platform/core/registry.h"

namespace gw {

// Searches afresh on each call, so horns follows a change of machine.
AccessoryApplier* T_HornSelection::LookUpApplier() {
    horns = engine().FindObjectOfType<T_Horn>();
    return horns.get();
}

GW_REGISTER_COMPONENT(T_HornSelection) {
    t.field("horns", &T_HornSelection::horns).field("tShop", &T_HornSelection::tShop);
    t.op("SelectHorn", &T_HornSelection::SelectHorn)
        .op("UpdateLocks", &T_HornSelection::UpdateLocks);
}

}  // namespace gw
