/*
 * Finds the scene's T_Roof for the shared selection code and registers the row's fields and button
 * operations.
 */
#include "garage/t_roof_selection.h"

#include "platform/core/engine.h"
#include "platform/core/registry.h"

namespace gw {

// Searches afresh on each call, so roofs follows a change of machine.
AccessoryApplier* T_RoofSelection::LookUpApplier() {
    roofs = engine().FindObjectOfType<T_Roof>();
    return roofs.get();
}

GW_REGISTER_COMPONENT(T_RoofSelection) {
    t.field("roofs", &T_RoofSelection::roofs).field("tShop", &T_RoofSelection::tShop);
    t.op("SelectRoof", &T_RoofSelection::SelectRoof)
        .op("UpdateLocks", &T_RoofSelection::UpdateLocks);
}

}  // namespace gw
