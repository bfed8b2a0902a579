/*
 * Holds the latest driving input until another Move replaces it, and joins or leaves the physics
 * service as the component is enabled or disabled. The registered operations go through Move as
 * well, so scripts get the same clamping.
 */
#include "platform/physics/vehicle_controller.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/registry.h"
#include "platform/physics/physics_system.h"

namespace gw {

void VehicleController::Move(float throttle, float steering, bool handBrake) {
    // Out-of-range or broken input must not drive the machine harder than full.
    auto clamp = [](float v) { return std::isfinite(v) ? std::clamp(v, -1.0f, 1.0f) : 0.0f; };
    // Inputs of 3 and -3 become 1 and -1, while NaN and infinity become 0 instead of full power.
    throttle_ = clamp(throttle);
    steering_ = clamp(steering);
    handBrake_ = handBrake;
}

void VehicleController::OnEnable() {
    if (auto* physics = engine().system<PhysicsSystem>()) physics->Join(*this);
}

void VehicleController::OnDisable() {
    // The stored throttle, steering and hand brake are not cleared here.
    if (auto* physics = engine().system<PhysicsSystem>()) physics->Leave(*this);
}

GW_REGISTER_COMPONENT(VehicleController) {
    t.field("enginePower", &VehicleController::enginePower)
        .field("topSpeed", &VehicleController::topSpeed)
        .field("brakePower", &VehicleController::brakePower)
        .field("maxSteerAngle", &VehicleController::maxSteerAngle)
        .op("SetThrottle", &VehicleController::SetThrottle)
        .op("SetSteering", &VehicleController::SetSteering)
        .op("SetHandBrake", &VehicleController::SetHandBrake);
}

}  // namespace gw
