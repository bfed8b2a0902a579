// The driving model's arithmetic, without a world.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include <glm/trigonometric.hpp>

#include "platform/physics/drive_model.h"

namespace gw {
namespace {

// The expected numbers below derive from these limits, so a change here means reworking the table
// and the steering checks.
const VehicleTuning kTuning{
    .enginePower = 8000, .topSpeed = 8, .brakePower = 16000, .maxSteerAngle = 35};
const WheelDesc kDriven{.name = "Driven", .radius = 0.6f, .driven = true};
const WheelDesc kFree{.name = "Free", .radius = 0.6f};

// Infinity counts as a non-number and gives 0 rather than the end of the range: an infinite
// steering input becomes 0, while a finite -7 becomes -1.
TEST(DriveInputTest, ClampsAndTreatsNonNumbersAsZero) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const struct {
        float throttle, steering, wantThrottle, wantSteering;
    } cases[] = {{0.5f, -0.25f, 0.5f, -0.25f}, {3, -7, 1, -1}, {nan, inf, 0, 0}, {-inf, nan, 0, 0}};
    for (const auto& c : cases) {
        const DriveInput input = MakeDriveInput(c.throttle, c.steering, true);
        EXPECT_EQ(input.throttle, c.wantThrottle);
        EXPECT_EQ(input.steering, c.wantSteering);
        EXPECT_TRUE(input.handBrake);
    }
}

// With top speed 8, the 7.6 m/s case keeps half of a wheel's 2000 N. The limit holds only in the
// direction of the throttle, so reversing while rolling forwards at 8 still gets the full -2000 N.
// The hand brake cuts the drive and gives 16000 / 4 = 4000 N, but only on a driven wheel.
TEST(WheelCommandTest, ThrottleBrakeAndTopSpeedTable) {
    // Four driven wheels share the engine and the brake: 8000 N / 4 = 2000 N each.
    const struct {
        const char* name;
        WheelDesc wheel;
        DriveInput input;
        float speed;
        float drive, brake, resistance;
        bool locked;
    } cases[] = {
        {"full throttle from rest", kDriven, {1, 0, false}, 0, 2000, 0, 0.02f, false},
        {"half throttle", kDriven, {0.5f, 0, false}, 3, 1000, 0, 0.02f, false},
        {"easing off near top speed", kDriven, {1, 0, false}, 7.6f, 1000, 0, 0.02f, false},
        {"at top speed", kDriven, {1, 0, false}, 8, 0, 0, 0.02f, false},
        {"reverse from rest", kDriven, {-1, 0, false}, 0, -2000, 0, 0.02f, false},
        {"reverse at top speed", kDriven, {-1, 0, false}, -8, 0, 0, 0.02f, false},
        {"reverse while rolling forwards", kDriven, {-1, 0, false}, 8, -2000, 0, 0.02f, false},
        {"no throttle: the drive train holds back", kDriven, {0, 0, false}, 5, 0, 0, 0.17f, false},
        {"hand brake locks a driven wheel", kDriven, {1, 0, true}, 5, 0, 4000, 0.02f, true},
        {"a free wheel only rolls", kFree, {1, 0, true}, 5, 0, 0, 0.02f, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The last argument is the number of driven wheels that share the force.
        const WheelCommand command = CommandFor(c.wheel, c.input, kTuning, c.speed, 4);
        EXPECT_NEAR(command.driveForce, c.drive, 0.5f);
        EXPECT_NEAR(command.brakeForce, c.brake, 0.5f);
        EXPECT_NEAR(command.resistance, c.resistance, 1e-6f);
        EXPECT_EQ(command.locked, c.locked);
    }
}

TEST(SteeringTest, FullLockAtRestAndASafeTurnAtSpeed) {
    constexpr float kWheelbase = 3.4f;
    EXPECT_FLOAT_EQ(AxleSteerAngle(1, kTuning, kWheelbase, 0), glm::radians(35.0f));
    // At 1 m/s the turn is too gentle to be limited, so half input gives exactly half of 35
    // degrees.
    EXPECT_FLOAT_EQ(AxleSteerAngle(-0.5f, kTuning, kWheelbase, 1), -glm::radians(17.5f));
    for (float speed : {4.0f, 8.0f, -8.0f, 15.0f}) {
        SCOPED_TRACE(speed);
        const float angle = AxleSteerAngle(1, kTuning, kWheelbase, speed);
        EXPECT_GT(angle, 0.0f);
        // Sideways acceleration is v² tan(angle) / wheelbase. Full lock at 4 m/s gives about 3.3,
        // within the limit of 4, but at 8 m/s it would give about 13, so the angle has to shrink.
        // Squaring makes reverse obey the same limit.
        const float sideways = speed * speed * std::tan(angle) / kWheelbase;
        EXPECT_LE(sideways, 4.0f + 1e-3f);
    }
}

TEST(SteeringTest, TurnsAtALimitedRate) {
    float angle = 0;
    // Ten steps of 0.02 s at 60 degrees per second turn 12 degrees, well short of the target of 1
    // radian.
    for (int i = 0; i < 10; ++i) angle = SteerTowards(angle, 1.0f, 0.02f);
    EXPECT_NEAR(angle, glm::radians(60.0f) * 0.2f, 1e-5f);
    // A gap smaller than one step's turn must end on the target, not beyond it.
    EXPECT_FLOAT_EQ(SteerTowards(0.5f, 0.5f + 1e-3f, 0.02f), 0.5f + 1e-3f);
}

TEST(SteeringTest, AckermannWheelsRoundOneCentre) {
    // Front axle 3.4 m ahead of the rear one, track 2.1 m.
    constexpr float kAxle = 3.4f;
    for (float steer : {0.5f, -0.3f}) {
        SCOPED_TRACE(steer);
        const float centre = kAxle / std::tan(steer);  // on the rear axle's line
        for (float x : {-1.05f, 1.05f}) {
            // For steer 0.5 the centre lies at x = 6.22, so the wheel at 1.05 turns by about 0.58
            // and the one at -1.05 by about 0.44.
            const float angle = AckermannAngle(steer, {x, kAxle}, kAxle);
            // The line square to the wheel's heading meets the rear axle at the centre.
            EXPECT_NEAR(x + kAxle / std::tan(angle), centre, 1e-3f);
        }
        EXPECT_FLOAT_EQ(AckermannAngle(steer, {0, kAxle}, kAxle), steer);
    }
    // Straight ahead has no finite centre, so zero needs an exact zero back.
    EXPECT_EQ(AckermannAngle(0, {1, 3}, 3), 0.0f);
}

}  // namespace
}  // namespace gw
