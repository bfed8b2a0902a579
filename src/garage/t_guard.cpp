/*
 * Registers the guard applier's fields, with carID coming from its base class.
 */
#include "garage/t_guard.h"

#include "platform/core/registry.h"

namespace gw {

GW_REGISTER_COMPONENT(T_Guard) {
    t.field("carID", &T_Guard::carID).field("Guards", &T_Guard::Guards);
}

}  // namespace gw
