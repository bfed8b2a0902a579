/*
 * Feeds analog axes to an ArmGamepad and checks where they end up. With the right shift key up,
 * the right stick leans the on-screen joystick named dozer; with it held, that joystick rests and
 * both sticks press request flags on the rear arm. The pad may release only the requests it
 * pressed itself, because on-screen buttons set the same flags.
 */
#include <gtest/gtest.h>

#include "machine/arm_gamepad.h"
#include "machine/rear_arron.h"
#include "platform/ui/joystick.h"
#include "support/test_world.h"

namespace gw::test {
namespace {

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
    // Axis values and the shift key stay as set until changed, and the step here is the frame in
    // which the pad reads them, so a Shoulder call shows its effect only after the next Axes.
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
    // The left stick is still past the threshold here, so it is the shoulder and not a resting
    // stick that releases the two requests.
    Axes({0.5f, 0.5f}, {0, 0});
    EXPECT_FALSE(rear().bombirileri);
    EXPECT_FALSE(rear().kepcesag);
}

TEST_F(ArmGamepadTest, AHoldButtonPressedMeanwhileIsNotReleasedByThePad) {
    rear().bombirileriac();  // a finger on the boom button
    Shoulder(true);
    // The stick asks for the opposite request, bombirgeri, and goes back to rest, while the button
    // still holds bombirileri.
    Axes({0, -1}, {0, 0});
    Axes({0, 0}, {0, 0});
    EXPECT_TRUE(rear().bombirileri);
    EXPECT_FALSE(rear().bombirgeri);
}

}  // namespace
}  // namespace gw::test
