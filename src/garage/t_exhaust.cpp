/*
 * Registers the exhaust applier's fields, with carID coming from its base class.
 */
#include "garage/t_exhaust.h"

#include "platform/core/registry.h"

namespace gw {

GW_REGISTER_COMPONENT(T_Exhaust) {
    t.field("carID", &T_Exhaust::carID).field("Exhausts", &T_Exhaust::Exhausts);
}

}  // namespace gw
