#include "platform/physics/drive_model.h"

#include <algorithm>
#include <cmath>

#include <glm/trigonometric.hpp>

namespace gw {
namespace {

// Every tyre loses a little to rolling; a driven wheel without throttle is also held back by
// the drive train, so the machine slows down soon after the pedal is let go.
constexpr float kRollingResistance = 0.02f;
constexpr float kEngineBraking = 0.15f;
// The engine eases off over the last tenth of the top speed, so speed settles instead of
// hunting around the limit.
constexpr float kTopSpeedEase = 0.1f;
// The most sideways acceleration steering may ask for (m/s²): well inside the tyres' grip and
// far from what tips a machine with a low centre of mass. Parking speeds get full lock.
constexpr float kMostCornering = 4.0f;
// Hydraulic steering turns the wheels at a limited rate (radians per second), so a key press
// does not snap them to full lock in one step.
constexpr float kSteerRate = glm::radians(60.0f);

float Unit(float value) {
    return std::isfinite(value) ? std::clamp(value, -1.0f, 1.0f) : 0.0f;
}
float Amount(float value) {
    return std::isfinite(value) ? std::max(value, 0.0f) : 0.0f;
}

// 1 below the easing band, falling to 0 at top speed in the direction of the throttle.
float EngineShare(float throttle, float speed, float topSpeed) {
    if (topSpeed <= 0.0f) return 0.0f;
    const float speedAlong = throttle > 0.0f ? speed : -speed;
    return std::clamp((topSpeed - speedAlong) / (kTopSpeedEase * topSpeed), 0.0f, 1.0f);
}

}  // namespace

float AxleSteerAngle(float steering, const VehicleTuning& tuning, float wheelbase, float speed) {
    float lock = glm::radians(std::min(Amount(tuning.maxSteerAngle), 89.0f));
    // Round a circle of radius R = wheelbase / tan(angle) the tyres need speed² / R.
    const float speedSquared = speed * speed;
    if (wheelbase != 0.0f && speedSquared > 0.0f) {
        lock = std::min(lock, std::atan(kMostCornering * std::abs(wheelbase) / speedSquared));
    }
    return steering * lock;
}

float SteerTowards(float current, float target, float step) {
    const float most = kSteerRate * step;
    return current + std::clamp(target - current, -most, most);
}

float AckermannAngle(float steerAngle, glm::vec2 wheel, float steeredAxle) {
    if (steerAngle == 0.0f || steeredAxle == 0.0f) return steerAngle;
    // Turning centre at (radius, 0); the wheel must roll square to the line from it.
    const float radius = steeredAxle / std::tan(steerAngle);
    return std::atan(wheel.y / (radius - wheel.x));
}

DriveInput MakeDriveInput(float throttle, float steering, bool handBrake) {
    return {Unit(throttle), Unit(steering), handBrake};
}

WheelCommand CommandFor(const WheelDesc& wheel, const DriveInput& input,
                        const VehicleTuning& tuning, float forwardSpeed, int drivenWheels) {
    WheelCommand command;
    command.resistance = kRollingResistance;
    if (!wheel.driven || drivenWheels <= 0) return command;

    const float share = 1.0f / static_cast<float>(drivenWheels);
    if (input.handBrake) {
        command.locked = true;
        command.brakeForce = Amount(tuning.brakePower) * share;
        return command;
    }
    if (input.throttle == 0.0f) {
        command.resistance += kEngineBraking;
        return command;
    }
    command.driveForce = input.throttle * Amount(tuning.enginePower) * share *
                         EngineShare(input.throttle, forwardSpeed, Amount(tuning.topSpeed));
    return command;
}

}  // namespace gw
