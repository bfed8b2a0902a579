/*
 * Checks how a gamepad's two sticks and a held shoulder key drive a machine's arm. Tests set
 * analog axes and key state on the engine's input, step the world so that the pad reads them, then
 * look at the request flags of the rear arm or the lean of the on-screen joystick. The shoulder
 * key decides which part the right stick moves. A separate scene covers a pallet carrier, where
 * the same stick moves forks and mast, so there the result is read from positions and angles after
 * a known time.
 */
#include <gtest/gtest.h>

#include "machine/arm_gamepad.h"
#include "machine/front_bucket.h"
#include "machine/rear_arron.h"
#include "platform/ui/joystick.h"
#include "support/test_world.h"

namespace gw::test {
namespace {

// Shared scene of a rear arm, a joystick and the pad. The pad's fields name the rear arm but not
// the joystick.
class ArmGamepadTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(world.Load(R"({"objects": [
            {"name": "Rear", "components": [{"type": "RearArron"}]},
            {"name": "Stick", "components": [{"type": "Joystick",
                                              "fields": {"joystickName": "dozer"}}]},
            {"name": "Pad", "components": [{"type": "ArmGamepad",
                                            "fields": {"rearArm": "Rear"}}]}]})"));
    }
    // Sets both sticks and then steps once, so key changes made just before the call are seen in
    // the same frame. Axis values stay set until the next call.
    void Axes(glm::vec2 left, glm::vec2 right) {
        Input& input = world.engine.input();
        input.SetAnalogAxis("Horizontal", left.x);
        input.SetAnalogAxis("Vertical", left.y);
        input.SetAnalogAxis("Right Horizontal", right.x);
        input.SetAnalogAxis("Right Vertical", right.y);
        world.Step();
    }
    RearArron& rear() { return *world.Object("Rear").GetComponent<RearArron>(); }
    Joystick& stick() { return *world.Object("Stick").GetComponent<Joystick>(); }
    void Shoulder(bool held) { world.engine.input().SetKeyState(KeyCode::RightShift, held); }
    TestWorld world;
};

TEST_F(ArmGamepadTest, TheRightStickLeansTheFrontStickUntilTheShoulderIsHeld) {
    Axes({0, 0}, {0.5f, -0.8f});
    EXPECT_EQ(stick().Direction(), glm::vec2(0.5f, -0.8f));
    EXPECT_FALSE(rear().arkakovaac);
    // The right stick keeps the same lean as before, so the change in what it moves comes from the
    // shoulder alone. The joystick must fall back to zero, or the front stick would go on moving.
    Shoulder(true);
    Axes({0, 0}, {0.5f, -0.8f});
    EXPECT_EQ(stick().Direction(), glm::vec2(0));
    EXPECT_TRUE(rear().arkakovaac);   // right across: the bucket
    EXPECT_TRUE(rear().bomikiileri);  // right down: the dipper out
}

TEST_F(ArmGamepadTest, SticksPressAndReleaseTheRearRequestsAtTheThreshold) {
    Shoulder(true);
    struct Case {
        glm::vec2 left;
        bool boomUp, boomDown, shiftLeft, shiftRight;
    };
    // The rows run one after another in the same world, so each also checks that the requests of
    // the row before are released: going from 0.9 to -0.9 must drop the boom's up request as it
    // sets the down one.
    const Case cases[] = {
        {{0, 0.3f}, false, false, false, false},  // the threshold itself is rest
        {{0, 0.9f}, true, false, false, false},  {{0, -0.9f}, false, true, false, false},
        {{-0.5f, 0}, false, false, true, false}, {{0.5f, 0.5f}, true, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.left.x << ", " << c.left.y);
        Axes(c.left, {0, 0});
        EXPECT_EQ(rear().bombirileri, c.boomUp);
        EXPECT_EQ(rear().bombirgeri, c.boomDown);
        EXPECT_EQ(rear().kepcesol, c.shiftLeft);
        EXPECT_EQ(rear().kepcesag, c.shiftRight);
    }
    Shoulder(false);  // letting go of the shoulder lets go of the arm
    // The left stick stays where the last row left it, at 0.5 and 0.5, which had two requests
    // pressed. They must end although the stick never came back to rest.
    Axes({0.5f, 0.5f}, {0, 0});
    EXPECT_FALSE(rear().bombirileri);
    EXPECT_FALSE(rear().kepcesag);
}

TEST_F(ArmGamepadTest, AHoldButtonPressedMeanwhileIsNotReleasedByThePad) {
    rear().bombirileriac();  // a finger on the boom button
    Shoulder(true);
    // The pad presses the opposite request and releases it on the next line. It may clear what it
    // pressed itself, but the flag set by the button has to survive both.
    Axes({0, -1}, {0, 0});
    Axes({0, 0}, {0, 0});
    EXPECT_TRUE(rear().bombirileri);
    EXPECT_FALSE(rear().bombirgeri);
}

// A pallet carrier has no digging arm: its forks and mast are on the right stick.
TEST(ArmGamepadPalletTest, TheRightStickRaisesTheForksAndTiltsTheMastOfAPalletCarrier) {
    TestWorld world;
    ASSERT_TRUE(world.Load(R"({"objects": [
        {"name": "Carrier", "components": [{"type": "MachineKind", "fields": {"kind": "pallet"}}],
         "children": [
            {"name": "Mast", "children": [{"name": "ForkL"}, {"name": "ForkR"}]},
            {"name": "Forks", "components": [
              {"type": "FrontLift", "fields": {"targetA_L": "Carrier/Mast/ForkL",
                "targetB_R": "Carrier/Mast/ForkR", "speed": 0.5, "forwardPos_L": [0, 1.6, 0],
                "forwardPos_R": [0, 1.6, 0]}},
              {"type": "FrontBucket", "fields": {"target": "Carrier/Mast", "speed": 10,
                "minValue": -7, "maxValue": 5, "myRotAxis": "XAxis"}}]}]},
        {"name": "Pad", "components": [{"type": "ArmGamepad"}]}]})"));
    Input& input = world.engine.input();
    auto lift = [&] { return world.Object("Carrier/Mast/ForkL").transform().localPosition().y; };
    auto tilt = [&] {
        return world.Object("Carrier/Forks").GetComponent<FrontBucket>()->myRotation.x;
    };
    world.Step();
    input.SetAnalogAxis("Right Vertical", 1);
    // Fifty steps make one second, 0.02 seconds a step, so at speed 0.5 the forks rise 0.5. The 25
    // steps down further on take off half of that and leave 0.25.
    world.Step(50);
    EXPECT_NEAR(lift(), 0.5f, 0.02f) << "one second up";
    EXPECT_EQ(world.Object("Carrier/Mast/ForkR").transform().localPosition().y, lift());
    input.SetAnalogAxis("Right Vertical", -0.2f);  // inside the threshold: at rest
    world.Step(10);
    EXPECT_NEAR(lift(), 0.5f, 0.02f);
    input.SetAnalogAxis("Right Vertical", -1);
    world.Step(25);
    EXPECT_NEAR(lift(), 0.25f, 0.02f);
    input.SetAnalogAxis("Right Vertical", 0);
    input.SetAnalogAxis("Right Horizontal", 1);
    // Half a second at 10 degrees a second brings the mast from 0 to 5, which is just its
    // maxValue.
    world.Step(25);
    EXPECT_NEAR(tilt(), 5, 0.01f) << "forward, to its stop";
    input.SetAnalogAxis("Right Horizontal", -1);
    // Two seconds would turn the mast 20 degrees, but from 5 down to -7 there are 12, so this run
    // does press against the stop.
    world.Step(100);
    EXPECT_NEAR(tilt(), -7, 0.01f) << "back, to its stop";
}

}  // namespace
}  // namespace gw::test
