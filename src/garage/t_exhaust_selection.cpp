/*
 * Supplies the shared row logic with the exhaust applier and registers the row's button calls.
 */
#include "garage/t_exhaust_selection.h"

#include "platform/core/engine.h"
#include "platform/core/registry.h"

namespace gw {

AccessoryApplier* T_ExhaustSelection::LookUpApplier() {
    // Searched again on each call, so a handle to a previously shown machine is replaced.
    exhausts = engine().FindObjectOfType<T_Exhaust>();
    return exhausts.get();
}

GW_REGISTER_COMPONENT(T_ExhaustSelection) {
    t.field("exhausts", &T_ExhaustSelection::exhausts).field("tShop", &T_ExhaustSelection::tShop);
    t.op("SelectExhaust", &T_ExhaustSelection::SelectExhaust)
        .op("UpdateLocks", &T_ExhaustSelection::UpdateLocks);
}

}  // namespace gw
