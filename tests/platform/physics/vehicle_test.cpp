// The driving model on the heavy test machine: throttle, top speed, reverse, brake, steering,
// and the wheels' ground contact that skid marks read.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>
#include <glm/trigonometric.hpp>

#include "physics_scene.h"

namespace gw::test {
namespace {

// Drives a four-wheeled machine in a bare PhysicsWorld and judges the result by speed, pose and
// wheel contact. The constructor lays the ground, adds the machine and lets it settle, so a test
// starts from rest. Move takes throttle, steering and hand brake, and stays in force over the
// following steps until it is called again. Wheels 0 and 1 are the steered front left and right, 2
// and 3 the rear pair. Tests that compare several engine or brake powers build a separate world
// per value, so no run inherits motion from the one before.
class VehicleTest : public testing::Test {
  protected:
    VehicleTest() {
        AddGround(world);
        m = AddMachine(world);
        StepFor(world, 1.0f);  // settle on the springs
    }

    float Speed() const { return world.ForwardSpeed(m.body); }
    Pose BodyPose() const { return world.BodyPose(m.body); }
    glm::vec3 Position() const { return BodyPose().position; }
    float Tilt() const {
        // The y of the chassis's up vector is the cosine of its lean, whatever its heading.
        // Rounding can push it just past 1, where acos gives NaN, hence the clamp. The result is
        // in radians.
        return std::acos(std::clamp((BodyPose().rotation * glm::vec3(0, 1, 0)).y, -1.0f, 1.0f));
    }
    // Runs until the machine stands; the distance it covered.
    float BrakeToStandstill() {
        const glm::vec3 from = Position();
        world.Move(m.body, 0, 0, true);
        // The ten second limit keeps a machine that will not stop from looping forever; the check
        // after the loop then fails instead.
        for (int i = 0; i < StepsIn(10) && std::abs(Speed()) > 0.01f; ++i) world.Step();
        EXPECT_LE(std::abs(Speed()), 0.01f);
        // The straight line between the two ends, not the length of the path, so it is a braking
        // distance only when the machine does not turn.
        return glm::length(Position() - from);
    }
    // The wheel's turn relative to the chassis.
    glm::quat WheelTurn(PhysicsId wheel) const {
        // Undoing the chassis rotation first leaves only the wheel's own steering and rolling.
        return glm::inverse(BodyPose().rotation) * world.WheelPose(wheel).rotation;
    }

    PhysicsWorld world;
    Machine m;
};

TEST_F(VehicleTest, AcceleratesUnderThrottleAndHoldsItsTopSpeed) {
    world.Move(m.body, 1, 0, false);
    StepFor(world, 1.0f);
    const float afterOne = Speed();
    StepFor(world, 1.0f);
    EXPECT_GT(afterOne, 1.5f);
    EXPECT_GT(Speed(), afterOne + 1.5f);
    StepFor(world, 8.0f);
    const float top = MachineTuning().topSpeed;
    // Both extremes start from the present speed, so the range covers only the three seconds that
    // follow the run-up.
    float slowest = Speed(), fastest = Speed();
    for (int i = 0; i < StepsIn(3); ++i) {
        world.Step();
        slowest = std::min(slowest, Speed());
        fastest = std::max(fastest, Speed());
    }
    EXPECT_GT(slowest, 0.97f * top);
    // No tolerance above the limit: the speed may sag by 3 percent but must not overshoot.
    EXPECT_LE(fastest, top);
    EXPECT_NEAR(Position().x, 0.0f, 0.05f);  // straight on
    EXPECT_LT(Tilt(), 0.02f);
}

TEST_F(VehicleTest, MoreEnginePowerPullsHarder) {
    float previous = 0;
    for (float power : {3000.0f, 6000.0f, 12000.0f}) {
        SCOPED_TRACE(power);
        PhysicsWorld other;
        AddGround(other);
        const Machine machine = AddMachine(other);
        VehicleTuning tuning = MachineTuning();
        tuning.enginePower = power;
        other.SetVehicleTuning(machine.body, tuning);
        other.Move(machine.body, 1, 0, false);
        StepFor(other, 2.0f);
        EXPECT_GT(other.ForwardSpeed(machine.body), previous + 0.5f);
        previous = other.ForwardSpeed(machine.body);
    }
}

TEST_F(VehicleTest, TopSpeedCapsTheSpeed) {
    for (float top : {3.0f, 6.0f}) {
        SCOPED_TRACE(top);
        VehicleTuning tuning = MachineTuning();
        tuning.topSpeed = top;
        // The machine keeps its motion from the 3 m/s round, so the second round also shows that
        // raising the limit on a moving machine lets it speed up again.
        world.SetVehicleTuning(m.body, tuning);
        world.Move(m.body, 1, 0, false);
        StepFor(world, 8.0f);
        EXPECT_LE(Speed(), top);
        EXPECT_GT(Speed(), 0.95f * top);
    }
}

TEST_F(VehicleTest, ThrottleMinusOneDrivesBackwards) {
    world.Move(m.body, -1, 0, false);
    StepFor(world, 3.0f);
    EXPECT_LT(Speed(), -4.0f);
    EXPECT_LT(Position().z, -6.0f);
    StepFor(world, 8.0f);
    // The same limit holds for the size of the speed in reverse.
    EXPECT_GE(Speed(), -MachineTuning().topSpeed);
}

TEST_F(VehicleTest, HandBrakeStopsWithinAFewMetresFromTopSpeed) {
    world.Move(m.body, 1, 0, false);
    StepFor(world, 10.0f);
    // An assertion that stops the test, since a short braking distance from a lower speed would
    // prove nothing.
    ASSERT_GT(Speed(), 0.97f * MachineTuning().topSpeed);
    const float distance = BrakeToStandstill();
    EXPECT_LT(distance, 5.0f);
    EXPECT_NEAR(Position().x, 0.0f, 0.1f);  // in a straight line
    // Held by the brake, it stays stopped.
    StepFor(world, 2.0f);
    EXPECT_LT(std::abs(Speed()), 0.01f);
}

TEST_F(VehicleTest, MoreBrakePowerStopsSooner) {
    // Large enough for the first and weakest brake to pass; each later one must then stop at least
    // half a metre shorter.
    float previous = 1e9f;
    for (float brake : {7000.0f, 14000.0f, 21000.0f}) {
        SCOPED_TRACE(brake);
        PhysicsWorld other;
        AddGround(other);
        const Machine machine = AddMachine(other);
        VehicleTuning tuning = MachineTuning();
        tuning.brakePower = brake;
        other.SetVehicleTuning(machine.body, tuning);
        other.Move(machine.body, 1, 0, false);
        StepFor(other, 10.0f);
        const float from = other.BodyPose(machine.body).position.z;
        other.Move(machine.body, 0, 0, true);
        // BrakeToStandstill works on the fixture's own world, so a fixed six seconds stands in for
        // it here.
        StepFor(other, 6.0f);
        const float distance = other.BodyPose(machine.body).position.z - from;
        EXPECT_LT(distance, previous - 0.5f);
        previous = distance;
    }
}

TEST_F(VehicleTest, HandBrakeLocksTheDrivenWheelsAndTheySlide) {
    world.Move(m.body, 1, 0, false);
    StepFor(world, 5.0f);
    const glm::quat rolling = WheelTurn(m.wheels[2]);
    world.Step();
    // The dot product is the cosine of half the turn, so a value below 0.9999 means more than
    // about 0.028 radians in a single step.
    EXPECT_LT(glm::dot(rolling, WheelTurn(m.wheels[2])), 0.9999f) << "a driving wheel rolls";

    // Rolling, it turns at speed / circumference.
    const float rpm = Speed() / (2 * glm::pi<float>() * 0.6f) * 60;
    // With the 0.6 m radius the circumference is about 3.77 m, so 6 m/s would give roughly 95
    // turns a minute.
    EXPECT_NEAR(world.WheelRpm(m.wheels[2]), rpm, 0.02f * rpm);

    world.Move(m.body, 0, 0, true);
    world.Step();
    EXPECT_EQ(world.WheelRpm(m.wheels[2]), 0.0f);
    const glm::quat locked = WheelTurn(m.wheels[2]);
    StepFor(world, 0.3f);
    EXPECT_GT(std::abs(glm::dot(locked, WheelTurn(m.wheels[2]))), 0.99999f);
    // The machine must still be moving, otherwise wheels that stand still would not show that they
    // slide.
    EXPECT_GT(Speed(), 2.0f);
    // Slip is negative when the wheel turns slower than the ground passes, and close to -1 for a
    // locked one.
    EXPECT_LT(world.GetWheelHit(m.wheels[2]).forwardSlip, -0.9f);
}

TEST_F(VehicleTest, ParksOnFullLockWithoutTippingAndStandsStill) {
    VehicleTuning crawl = MachineTuning();
    crawl.topSpeed = 2;  // parking speed
    world.SetVehicleTuning(m.body, crawl);
    world.Move(m.body, 0.5f, 1, false);
    float minX = 0, maxX = 0, worstTilt = 0;
    for (int i = 0; i < StepsIn(20); ++i) {
        world.Step();
        minX = std::min(minX, Position().x);
        maxX = std::max(maxX, Position().x);
        worstTilt = std::max(worstTilt, Tilt());
    }
    // Steering right swings it towards +X, round a tight circle.
    EXPECT_GT(maxX, 5.0f);
    // The spread in x over the whole run is about the width of the circle, so this bounds how wide
    // it turns.
    EXPECT_LT(maxX - minX, 12.0f);
    EXPECT_LT(worstTilt, 0.05f);

    // The hand brake stays off, so the machine has to come to rest without it.
    world.Move(m.body, 0, 0, false);
    StepFor(world, 4.0f);
    float shake = 0;
    for (int i = 0; i < StepsIn(1); ++i) {
        world.Step();
        // One figure covers metres and radians per second, so neither creeping nor rocking can
        // hide behind the other.
        shake = std::max({shake, glm::length(world.Velocity(m.body)),
                          glm::length(world.AngularVelocity(m.body))});
    }
    EXPECT_LT(shake, 1e-3f);
}

TEST_F(VehicleTest, TurnsAtTopSpeedWithoutTippingOrSkidding) {
    world.Move(m.body, 1, 0, false);
    StepFor(world, 10.0f);
    world.Move(m.body, 1, 1, false);
    float worstTilt = 0, worstSlip = 0;
    for (int i = 0; i < StepsIn(8); ++i) {
        world.Step();
        worstTilt = std::max(worstTilt, Tilt());
        for (PhysicsId wheel : m.wheels) {
            worstSlip = std::max(worstSlip, std::abs(world.GetWheelHit(wheel).sidewaysSlip));
        }
    }
    EXPECT_LT(worstTilt, 0.1f);
    // 0.07 is also the slip at which the skid mark tests still expect no mark.
    EXPECT_LT(worstSlip, 0.07f);  // turning is not skidding
    EXPECT_GT(Position().x, 5.0f);
}

TEST_F(VehicleTest, SteeredWheelsTurnAtTheirRateAndRoundOneCentre) {
    world.Move(m.body, 0, 1, false);
    world.Step();
    // The steering turns at its own pace, not in one step.
    EXPECT_LT(std::abs((WheelTurn(m.wheels[0]) * glm::vec3(0, 0, 1)).x), 0.05f);
    StepFor(world, 1.0f);
    // Gives the steering in radians, positive towards +X. Rolling would swing the forward vector
    // up and down as well, so the reading holds only while the wheel does not roll, as here
    // without throttle.
    auto heading = [&](PhysicsId wheel) {
        const glm::vec3 forward = WheelTurn(wheel) * glm::vec3(0, 0, 1);
        return std::atan2(forward.x, forward.z);
    };
    const float left = heading(m.wheels[0]), right = heading(m.wheels[1]);
    EXPECT_GT(left, 0.3f);
    // Steering right puts the centre of the turn on the right, so the right wheel follows the
    // smaller circle.
    EXPECT_GT(right, left);  // the inner wheel turns more
    EXPECT_NEAR(heading(m.wheels[2]), 0.0f, 1e-4f);
    EXPECT_NEAR(world.WheelSteerAngle(m.wheels[1]), glm::degrees(right), 0.01f);
    EXPECT_EQ(world.WheelSteerAngle(m.wheels[3]), 0.0f);
}

TEST_F(VehicleTest, WheelsReportTheColliderTheyStandOn) {
    constexpr PhysicsId kPlate = 50, kMarker = 60;
    // The plate's top is at 0.025 + 0.05 / 2 = 0.05, the contact height expected once the wheel is
    // on it.
    AddBox(world, kPlate, {0, 0.025f, 20}, {6, 0.05f, 20});   // a road plate from z = 10
    AddTrigger(world, kMarker, {0, 0.15f, 5}, {6, 0.3f, 2});  // a trigger lying on the road
    EXPECT_EQ(world.GetWheelHit(m.wheels[0]).collider, kGround);
    const float restingHeight = Position().y;
    world.Move(m.body, 0.5f, 0, false);
    bool onPlate = false;
    for (int i = 0; i < StepsIn(8); ++i) {
        world.Step();
        const WheelHit hit = world.GetWheelHit(m.wheels[0]);
        EXPECT_NE(hit.collider, kMarker);
        EXPECT_NEAR(hit.normal.y, 1.0f, 1e-3f);
        if (hit.collider == kPlate) {
            onPlate = true;
            EXPECT_NEAR(hit.point.y, 0.05f, 1e-3f);
        }
        // This stretch includes the trigger at z = 4 to 6, which is 0.3 m high: if the wheels
        // stood on it, the body would rise well beyond the 0.02 allowed.
        if (Position().z < 8.0f) {
            EXPECT_NEAR(Position().y, restingHeight, 0.02f);
        }
    }
    // Without this the checks inside the plate branch could be skipped unnoticed.
    EXPECT_TRUE(onPlate);
}

TEST_F(VehicleTest, AWheelInTheAirTouchesNothing) {
    // At 20 m the single step of falling that follows leaves the wheels far out of reach of the
    // ground.
    world.SetBodyPose(m.body, {{0, 20, 0}});
    world.Step();
    const WheelHit hit = world.GetWheelHit(m.wheels[1]);
    EXPECT_EQ(hit.collider, kNoPhysicsId);
    EXPECT_EQ(hit.point, glm::vec3(0.0f));
    EXPECT_EQ(hit.normal, glm::vec3(0.0f));
    EXPECT_EQ(hit.forwardSlip, 0.0f);
    EXPECT_EQ(hit.sidewaysSlip, 0.0f);
}

TEST_F(VehicleTest, SlidingSidewaysShowsSlipAndRollingDoesNot) {
    world.Move(m.body, 0.6f, 0, false);
    StepFor(world, 3.0f);
    for (PhysicsId wheel : m.wheels)
        EXPECT_LT(std::abs(world.GetWheelHit(wheel).sidewaysSlip), 0.01f);
    // Thrown sideways, as by a hard bump: the tyres slide before they grip again.
    world.SetVelocity(m.body, world.Velocity(m.body) + glm::vec3(3, 0, 0));
    world.Step();
    // The sign is checked as well: a slide towards +X gives positive slip, on every wheel.
    for (PhysicsId wheel : m.wheels) EXPECT_GT(world.GetWheelHit(wheel).sidewaysSlip, 0.07f);
    StepFor(world, 2.0f);
    for (PhysicsId wheel : m.wheels)
        EXPECT_LT(std::abs(world.GetWheelHit(wheel).sidewaysSlip), 0.01f);
}

TEST_F(VehicleTest, AKinematicMachineStaysWhereItIs) {
    BodyDesc desc;
    desc.name = "Machine";
    desc.mass = 3000;
    desc.isKinematic = true;
    desc.centerOfMass = glm::vec3(0, 0.7f, 0);
    // The call takes a whole description, so name, mass and centre of mass are stated along with
    // the switch to kinematic.
    ASSERT_TRUE(world.SetBodyDesc(m.body, desc).ok());
    const glm::vec3 parked = Position();
    world.Move(m.body, 1, 1, false);
    StepFor(world, 2.0f);
    // Exact equality, because not even the springs may shift a kinematic body, while its wheels go
    // on reporting the ground.
    EXPECT_EQ(Position(), parked);
    const WheelHit hit = world.GetWheelHit(m.wheels[0]);
    EXPECT_EQ(hit.collider, kGround);
    EXPECT_EQ(hit.sidewaysSlip, 0.0f);
}

}  // namespace
}  // namespace gw::test
