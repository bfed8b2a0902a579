#pragma once
// The vehicle driving model: what each wheel is told to do from the driver's three inputs and
// the vehicle's tuning. Pure functions, applied before every physics step.

#include <glm/vec2.hpp>

#include "platform/physics/physics_types.h"

namespace gw {

struct DriveInput {
    float throttle = 0.0f;  // -1 full reverse .. +1 full forward
    float steering = 0.0f;  // -1 full left .. +1 full right
    bool handBrake = false;
};

// Clamps to -1..+1; a value that is not a number counts as 0.
DriveInput MakeDriveInput(float throttle, float steering, bool handBrake);

struct WheelCommand {
    float steerAngle = 0.0f;  // radians; positive turns towards +X (right); set by the vehicle
    float driveForce = 0.0f;  // N along the rolling direction
    float brakeForce = 0.0f;  // N; the most the brake holds back
    float resistance = 0.0f;  // share of the wheel's load that resists rolling
    bool locked = false;      // the wheel does not turn
};

// Drive and brake of one wheel. `forwardSpeed` is the chassis speed along its +Z;
// `drivenWheels` how many wheels share the engine and the hand brake.
WheelCommand CommandFor(const WheelDesc& wheel, const DriveInput& input,
                        const VehicleTuning& tuning, float forwardSpeed, int drivenWheels);

// The steering angle at the middle of the steered axle: the driver's share of the full lock,
// eased at speed so that a turn never asks the tyres for more than a safe sideways
// acceleration. `wheelbase` runs from the unsteered axle to the steered one (0: no easing).
float AxleSteerAngle(float steering, const VehicleTuning& tuning, float wheelbase, float speed);

// The axle's steering angle moved from `current` towards `target` by what the steering can
// turn in one step.
float SteerTowards(float current, float target, float step);

// Ackermann steering: the angle that lets one steered wheel roll round the same centre as
// the others. The centre lies on the line of the unsteered axle, where a wheel midway across
// the steered axle would point at `steerAngle`. `wheel` is the wheel's (x, z) from the middle
// of the unsteered axle, `steeredAxle` the z of the steered axle's middle from there.
float AckermannAngle(float steerAngle, glm::vec2 wheel, float steeredAxle);

}  // namespace gw
