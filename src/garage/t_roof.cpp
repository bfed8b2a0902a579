/*
 * Makes the roof objects and carID reachable by name through the registry.
 */
#include "garage/t_roof.h"

#include "platform/core/registry.h"

namespace gw {

GW_REGISTER_COMPONENT(T_Roof) {
    t.field("carID", &T_Roof::carID).field("Roofs", &T_Roof::Roofs);
}

}  // namespace gw
