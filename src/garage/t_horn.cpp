/*
 * Makes the horn objects and carID reachable by name through the registry.
 */
#include "garage/t_horn.h"

#include "platform/core/registry.h"

namespace gw {

GW_REGISTER_COMPONENT(T_Horn) {
    t.field("carID", &T_Horn::carID).field("Horns", &T_Horn::Horns);
}

}  // namespace gw
