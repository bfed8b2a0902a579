// The machine as scene components: the driving model under throttle, reverse and brake, its
// tuning changed by the game at run time, the wheels' ground hits and models, and parts that
// disappear under it.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/engine.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/vehicle_controller.h"
#include "platform/physics/wheel_collider.h"
#include "platform/prefs/memory_prefs.h"
#include "support/test_world.h"
#include "touch_probe.h"

namespace gw::test {
namespace {

// Gives each test its own world with a machine already at rest on a road. The accessors look
// objects up by path on every call and dereference the result, so a test may only use them while
// that object and component exist.
class SceneVehicleTest : public testing::Test {
  protected:
    void SetUp() override {
        // A fatal failure here makes gtest skip the test body, so no test runs against a scene
        // that did not load.
        ASSERT_TRUE(world.Load(Scene(GroundJson("Road") + "," + MachineJson())));
        world.Step(50);  // settle on the springs
    }
    GameObject& Machine() { return world.Object("Machine"); }
    VehicleController& Controller() { return *Machine().GetComponent<VehicleController>(); }
    WheelCollider& Wheel(const std::string& name) {
        return *world.Object("Machine/" + name).GetComponent<WheelCollider>();
    }
    float Speed() { return Controller().speed(); }
    glm::vec3 Position() { return Machine().transform().position(); }
    // Gives the input once, with steering at zero, and then steps the world; the command holds for
    // the whole time. Two seconds at 0.02 s make 100 steps.
    void Drive(float throttle, bool brake, float seconds) {
        Controller().Move(throttle, 0, brake);
        world.Step(static_cast<int>(std::lround(seconds / 0.02)));
    }

    // Declared before the world, which takes its address, so it is built first and destroyed last.
    MemoryPrefs prefs;
    TestWorld world{&prefs, true};
};

TEST_F(SceneVehicleTest, AcceleratesHoldsTopSpeedReversesAndStops) {
    Drive(1, false, 2);
    EXPECT_GT(Speed(), 2.5f);
    EXPECT_GT(Position().z, 2.0f);  // the transform follows the body
    Drive(1, false, 10);
    EXPECT_GT(Speed(), 0.97f * Controller().topSpeed);
    EXPECT_LE(Speed(), Controller().topSpeed);
    EXPECT_NEAR(Position().x, 0.0f, 0.1f);
    // The machine still faces +Z, so the controller's signed speed and the body's z velocity must
    // agree.
    EXPECT_NEAR(Machine().GetComponent<Rigidbody>()->velocity().z, Speed(), 0.05f);

    Drive(0, true, 4);
    EXPECT_NEAR(Speed(), 0.0f, 0.05f);
    const float stoppedAt = Position().z;
    // Another second under the brake tells standing still from creeping: a speed within the 0.05
    // tolerance above could still move it 0.05 m, more than the 0.02 allowed here.
    Drive(0, true, 1);
    EXPECT_NEAR(Position().z, stoppedAt, 0.02f);

    Drive(-1, false, 3);
    EXPECT_LT(Speed(), -2.0f);
    EXPECT_LT(Position().z, stoppedAt - 2.0f);
}

TEST_F(SceneVehicleTest, TheWheelsTouchTheRoadAndTheirModelsFollow) {
    for (const char* name : {"WheelFL", "WheelFR", "WheelRL", "WheelRR"}) {
        SCOPED_TRACE(name);
        WheelHitInfo hit;
        ASSERT_TRUE(Wheel(name).GetGroundHit(hit));
        ASSERT_NE(hit.collider, nullptr);
        EXPECT_TRUE(hit.collider->CompareTag("Road"));
        EXPECT_EQ(hit.collider, world.Object("Ground").GetComponent<BoxCollider>());
        EXPECT_NEAR(hit.point.y, 0.0f, 0.01f);
        EXPECT_NEAR(hit.normal.y, 1.0f, 1e-4f);
        // The model sits at the wheel's centre, a radius above the road.
        const glm::vec3 model =
            world.Object(std::string("Machine/") + name + "/Model").transform().position();
        EXPECT_NEAR(model.y, 0.6f, 0.02f);
    }
    // Rolling forwards turns the models about their X axis.
    const glm::quat before = world.Object("Machine/WheelRL/Model").transform().rotation();
    Drive(1, false, 1);
    const glm::quat after = world.Object("Machine/WheelRL/Model").transform().rotation();
    // The dot product of two unit quaternions is the cosine of half the angle between them, and
    // its sign is dropped because q and -q are the same rotation. Below 0.999 means a turn of more
    // than about 5 degrees.
    EXPECT_LT(std::abs(glm::dot(before, after)), 0.999f);
    EXPECT_GT(Wheel("WheelRL").rpm(), 10.0f);
}

TEST_F(SceneVehicleTest, MoreEnginePowerSetAtRunTimePullsHarder) {
    Controller().topSpeed = 30;  // far away: only the engine counts
    // The gain from the first to the second second is the baseline for the third, which runs on
    // doubled power. If the baseline were 1 m/s, the third second would have to add more than 1.6
    // m/s.
    Drive(1, false, 1);
    const float speedAtOne = Speed();
    Drive(1, false, 1);
    const float speedAtTwo = Speed();
    Controller().enginePower *= 2;  // an engine upgrade written by the game
    Drive(1, false, 1);
    EXPECT_GT(Speed() - speedAtTwo, 1.6f * (speedAtTwo - speedAtOne));
}

TEST_F(SceneVehicleTest, ScriptsDriveThroughTheSingleValueOperations) {
    const TypeInfo* type = Controller().type();
    ASSERT_NE(type, nullptr);
    // These are the names a script gives as "op", so renaming one breaks scripts that call it.
    for (const char* op : {"SetThrottle", "SetSteering", "SetHandBrake"}) {
        EXPECT_TRUE(type->ops.contains(op)) << op;
    }
    // No step runs in this test: the getters must show each new value at once, and setting one
    // control must leave the others alone.
    Controller().SetThrottle(1);
    Controller().SetSteering(0.5f);
    EXPECT_EQ(Controller().throttle(), 1.0f);
    EXPECT_EQ(Controller().steering(), 0.5f);
    Controller().SetHandBrake(true);
    EXPECT_EQ(Controller().throttle(), 1.0f);
    EXPECT_TRUE(Controller().handBrake());
    Controller().SetThrottle(7);  // out of range: full, not more
    EXPECT_EQ(Controller().throttle(), 1.0f);
}

TEST_F(SceneVehicleTest, AMachineLosingItsPartsCarriesOnSafely) {
    Drive(1, false, 2);
    // The controller goes: the machine rolls out instead of driving on.
    Controller().SetEnabled(false);
    // Full throttle is still commanded, but the disabled controller must not pass it on. The check
    // below reads the body's own velocity, so it does not depend on what that controller reports.
    Drive(1, false, 6);
    EXPECT_LT(std::abs(Machine().GetComponent<Rigidbody>()->velocity().z), 0.5f);
    Controller().SetEnabled(true);
    Drive(1, false, 1);
    EXPECT_GT(Speed(), 1.0f);

    // A wheel model and a wheel destroyed, then the body itself.
    world.engine.Destroy(&world.Object("Machine/WheelFL/Model"));
    // Removes only the component; the WheelRR object stays in the scene.
    world.engine.Destroy(world.Object("Machine/WheelRR").GetComponent<WheelCollider>());
    Drive(1, false, 1);
    WheelHitInfo hit;
    EXPECT_TRUE(Wheel("WheelFR").GetGroundHit(hit));
    world.engine.Destroy(Machine().GetComponent<Rigidbody>());
    Drive(1, false, 1);
    // The same hit still holds the ground from the successful call above, so the null collider
    // below proves that a failed call clears it.
    EXPECT_FALSE(Wheel("WheelFR").GetGroundHit(hit));  // no body: no wheel in the world
    EXPECT_EQ(hit.collider, nullptr);
    world.engine.Destroy(&Machine());
    // Drive looks the machine up once more before stepping. That works because destruction waits
    // for the end of the frame, which these steps then reach.
    Drive(1, false, 1);
    EXPECT_EQ(world.engine.FindPath("Machine"), nullptr);
}

TEST_F(SceneVehicleTest, AWheelWithoutABodyWaitsForOne) {
    ASSERT_TRUE(world.Load(Scene(GroundJson("Road") + R"(,
      {"name": "Cart", "transform": {"position": [0, 0, 0]}, "components": [
         {"type": "Rigidbody", "fields": {"mass": 300}},
         {"type": "BoxCollider", "fields": {"center": [0, 0.8, 0], "size": [1.5, 0.4, 2]}}],
       "children": [
         {"name": "W1", "transform": {"position": [-0.6, 0.5, 0.8]}, "components": [
           {"type": "WheelCollider", "fields": {"radius": 0.3, "spring": 20000, "damper": 2000}}]},
         {"name": "W2", "transform": {"position": [0.6, 0.5, 0.8]}, "components": [
           {"type": "WheelCollider", "fields": {"radius": 0.3, "spring": 20000, "damper": 2000}}]},
         {"name": "W3", "transform": {"position": [-0.6, 0.5, -0.8]}, "components": [
           {"type": "WheelCollider", "fields": {"radius": 0.3, "spring": 20000, "damper": 2000}}]},
         {"name": "W4", "transform": {"position": [0.6, 0.5, -0.8]}, "components": [
           {"type": "WheelCollider", "fields": {"radius": 0.3, "spring": 20000, "damper": 2000}}]}
       ]})")));
    world.Step(50);
    GameObject& cart = world.Object("Cart");
    const float standing = cart.transform().position().y;
    // The box's underside is 0.6 above the cart's origin, so a cart lying on its box would have
    // its origin near y = -0.6.
    EXPECT_GT(standing, 0.05f);  // on its wheels, not on its box
    world.engine.Destroy(cart.GetComponent<Rigidbody>());
    world.Step(5);
    WheelHitInfo hit;
    EXPECT_FALSE(
        cart.transform().Find("W1")->gameObject().GetComponent<WheelCollider>()->GetGroundHit(hit));
    // The same mass as in the scene text, so that the springs carry the same load and the cart can
    // return to its earlier height.
    cart.AddComponent<Rigidbody>()->mass = 300;
    world.Step(50);
    // Nobody touched the wheels in between: they must join the new body by themselves.
    EXPECT_TRUE(
        cart.transform().Find("W1")->gameObject().GetComponent<WheelCollider>()->GetGroundHit(hit));
    EXPECT_NEAR(cart.transform().position().y, standing, 0.05f);
}

}  // namespace
}  // namespace gw::test
