#include "garage/t_guard_selection.h"

#include "platform/core/engine.h"
#include "platform/core/registry.h"

namespace gw {

// Replaces the stored handle on each call, so the base class's lock and pick steps use the guards
// now in the scene.
AccessoryApplier* T_GuardSelection::LookUpApplier() {
    guards = engine().FindObjectOfType<T_Guard>();
    return guards.get();
}

GW_REGISTER_COMPONENT(T_GuardSelection) {
    t.field("guards", &T_GuardSelection::guards).field("tShop", &T_GuardSelection::tShop);
    t.op("SelectGuard", &T_GuardSelection::SelectGuard)
        .op("UpdateLocks", &T_GuardSelection::UpdateLocks);
}

}  // namespace gw
