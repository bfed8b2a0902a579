#include "garage/t_horn.h"

#include "garage/driven_vehicle.h"
#include "platform/audio/horn.h"
#include "platform/core/registry.h"

namespace gw {

// The horn that sounds in a level is the choice of the machine that drives, as the horn it
// shows is.
[[maybe_unused]] static const bool hornFollowsTheDrivenMachine =
    (Horn::SetVehicleRule(&DrivenVehicle), true);

GW_REGISTER_COMPONENT(T_Horn) {
    t.field("carID", &T_Horn::carID).field("Horns", &T_Horn::Horns);
}

}  // namespace gw
