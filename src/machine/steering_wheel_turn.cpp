#include "machine/steering_wheel_turn.h"

#include "machine/machine_motion.h"
#include "platform/core/registry.h"

namespace gw {

void SteeringWheelTurn::Start() {
    vehicle_ = MachineControllerOf(*this);
    straight_ = transform().localRotation();
}

void SteeringWheelTurn::Update() {
    const VehicleController* vehicle = vehicle_.get();
    if (vehicle == nullptr) return;
    // Seen from the seat the wheel's up axis points at the driver: clockwise is negative.
    const float degrees = -vehicle->steering() * lockDegrees;
    transform().SetLocalRotation(straight_ *
                                 glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0)));
}

GW_REGISTER_COMPONENT(SteeringWheelTurn) {
    t.field("lockDegrees", &SteeringWheelTurn::lockDegrees);
}

}  // namespace gw
