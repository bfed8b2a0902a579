#include <cmath>

#include <gtest/gtest.h>

#include "platform/ui/joystick.h"
#include "platform/ui/steering_wheel.h"
#include "ui_world.h"

namespace gw::test {
namespace {

// Both sticks are 200 x 200 with their centre at (200, 200): a reach of 100 pixels.
const glm::vec2 kCentre{200, 200};

class JoystickTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ui.LoadCanvas(R"([{"name": "Stick", "components": [)" + At(100, 100, 200, 200) +
                      R"(, {"type": "Joystick", "fields": {"joystickName": "dozer"}}]},
            {"name": "Half", "components": [)" +
                      At(600, 100, 200, 200) +
                      R"(, {"type": "Joystick", "fields": {"joystickName": "half",
                          "handleRange": 0.5, "deadZone": 0.2}}]}])");
    }
    UiWorld ui;
};

TEST_F(JoystickTest, IsFoundByNameWhileEnabledAndActive) {
    Joystick* dozer = Joystick::Find("dozer");
    ASSERT_NE(dozer, nullptr);
    EXPECT_EQ(dozer, &ui.Get<Joystick>("Canvas/Stick"));
    EXPECT_EQ(Joystick::Find("Dozer"), nullptr);
    EXPECT_EQ(Joystick::Find("crane"), nullptr);
    ui.Object("Canvas/Stick").SetActive(false);
    EXPECT_EQ(Joystick::Find("dozer"), nullptr);
    ui.Object("Canvas/Stick").SetActive(true);
    EXPECT_EQ(Joystick::Find("dozer"), dozer);
    dozer->SetEnabled(false);
    EXPECT_EQ(Joystick::Find("dozer"), nullptr);
}

TEST_F(JoystickTest, AxesFollowTheFingerInsideTheUnitCircle) {
    Joystick& stick = *Joystick::Find("dozer");
    EXPECT_EQ(stick.Direction(), glm::vec2(0));
    const float diagonal = std::sqrt(0.5f);
    struct Case {
        glm::vec2 offset, axes;
    };
    const Case cases[] = {
        {{100, 0}, {1, 0}},
        {{0, -100}, {0, -1}},
        {{50, -30}, {0.5f, -0.3f}},
        {{300, 0}, {1, 0}},                  // dragged past the reach
        {{400, 400}, {diagonal, diagonal}},  // a diagonal never reads more than full
        {{-100, 100}, {-diagonal, diagonal}},
    };
    ui.Down(kCentre);
    EXPECT_EQ(stick.Direction(), glm::vec2(0));
    for (const Case& c : cases) {
        ui.Move(kCentre + c.offset);
        EXPECT_NEAR(stick.Horizontal(), c.axes.x, 1e-5) << c.offset.x << "," << c.offset.y;
        EXPECT_NEAR(stick.Vertical(), c.axes.y, 1e-5) << c.offset.x << "," << c.offset.y;
    }
    ui.Up(kCentre + glm::vec2(400, 400));
    EXPECT_EQ(stick.Direction(), glm::vec2(0));
}

TEST_F(JoystickTest, ASecondFingerOnAHeldStickIsIgnored) {
    Joystick& stick = *Joystick::Find("dozer");
    ui.Down(kCentre + glm::vec2(100, 0), 0);
    ui.Down(kCentre + glm::vec2(-100, 0), 1);
    ui.Move(kCentre + glm::vec2(0, 100), 1);
    EXPECT_NEAR(stick.Horizontal(), 1, 1e-6);
    ui.Up(kCentre, 1);
    EXPECT_NEAR(stick.Horizontal(), 1, 1e-6);
    ui.Up(kCentre, 0);
    EXPECT_EQ(stick.Horizontal(), 0);
}

TEST_F(JoystickTest, HandleRangeShortensTheReachAndTheDeadZoneReadsAsRest) {
    Joystick& half = *Joystick::Find("half");
    const glm::vec2 centre{700, 200};
    ui.Down(centre + glm::vec2(25, 0));
    EXPECT_NEAR(half.Horizontal(), 0.5f, 1e-6);
    ui.Move(centre + glm::vec2(0, 5));  // 0.1 of the reach, inside the dead zone
    EXPECT_EQ(half.Direction(), glm::vec2(0));
    EXPECT_NEAR(half.handleOffset().y, 0.1f, 1e-6);  // the handle still shows it
}

TEST_F(JoystickTest, APadLeansTheStickUntilAFingerTakesIt) {
    Joystick& stick = *Joystick::Find("dozer");
    stick.Lean({0.6f, -0.2f});
    EXPECT_EQ(stick.Direction(), glm::vec2(0.6f, -0.2f));
    stick.Lean({3, 4});  // kept inside the unit circle
    EXPECT_NEAR(stick.Horizontal(), 0.6f, 1e-6);
    EXPECT_NEAR(stick.Vertical(), 0.8f, 1e-6);
    stick.Lean({NAN, 1});
    EXPECT_EQ(stick.Direction(), glm::vec2(0));
    ui.Down(kCentre + glm::vec2(-100, 0));
    stick.Lean({1, 0});  // the finger wins
    EXPECT_NEAR(stick.Horizontal(), -1, 1e-6);
    Joystick& half = *Joystick::Find("half");
    half.Lean({0.1f, 0});  // inside the dead zone
    EXPECT_EQ(half.Direction(), glm::vec2(0));
}

class SteeringWheelTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ui.LoadCanvas(R"([{"name": "Wheel", "components": [)" + At(100, 100, 200, 200) +
                      R"(, {"type": "SteeringWheel"}]}])");
    }
    SteeringWheel& wheel() { return ui.Get<SteeringWheel>("Canvas/Wheel"); }
    UiWorld ui;
};

TEST_F(SteeringWheelTest, TheAngleFollowsTheFingerAroundTheCentreUpToTheLimit) {
    EXPECT_EQ(wheel().maximumSteeringAngle, 200);
    EXPECT_EQ(wheel().wheelReleasedSpeed, 350);
    ui.Down(kCentre + glm::vec2(100, 0));  // at 3 o'clock
    EXPECT_EQ(wheel().angle(), 0);
    ui.Move(kCentre + glm::vec2(0, -100));  // a quarter turn clockwise: to the right
    EXPECT_NEAR(wheel().angle(), 90, 1e-3);
    EXPECT_NEAR(wheel().value(), 0.45f, 1e-5);
    ui.Move(kCentre + glm::vec2(-100, 0));  // across 9 o'clock without a jump
    EXPECT_NEAR(wheel().angle(), 180, 1e-3);
    ui.Move(kCentre + glm::vec2(0, 100));
    EXPECT_NEAR(wheel().angle(), 200, 1e-3);
    EXPECT_EQ(wheel().value(), 1);
    ui.Move(kCentre + glm::vec2(-100, 0));  // back: it turns back at once
    EXPECT_NEAR(wheel().angle(), 110, 1e-3);
}

TEST_F(SteeringWheelTest, CounterClockwiseIsLeftAndTheCentreIsIgnored) {
    ui.Down(kCentre);  // too close to the centre to tell an angle
    ui.Move(kCentre + glm::vec2(100, 0));
    EXPECT_EQ(wheel().angle(), 0);
    ui.Move(kCentre + glm::vec2(0, 100));
    EXPECT_NEAR(wheel().value(), -0.45f, 1e-5);
}

TEST_F(SteeringWheelTest, LetGoItSpringsBackAtItsSpeedWithoutOvershoot) {
    ui.Down(kCentre + glm::vec2(100, 0));
    ui.Move(kCentre + glm::vec2(0, -100));
    ui.Move(kCentre + glm::vec2(-100, 0));
    ui.Up(kCentre + glm::vec2(-100, 0));
    ASSERT_NEAR(wheel().angle(), 180, 1e-3);
    EXPECT_FALSE(wheel().isHeld());
    ui.Step(10);  // 350 degrees a second for 0.2 s
    EXPECT_NEAR(wheel().angle(), 110, 1e-3);
    ui.Step(20);
    EXPECT_EQ(wheel().angle(), 0);
    EXPECT_EQ(wheel().value(), 0);

    // It springs back on unscaled time: a paused game still lets the wheel settle.
    ui.world.engine.time().timeScale = 0;
    ui.Down(kCentre + glm::vec2(100, 0));
    ui.Move(kCentre + glm::vec2(0, 100));
    ui.Up(kCentre + glm::vec2(0, 100));
    ui.Step(30);
    EXPECT_EQ(wheel().angle(), 0);
}

TEST(SteeringWheelAxisTest, ANamedAxisTurnsItAndAFingerWins) {
    UiWorld ui;
    ui.LoadCanvas(R"([{"name": "Wheel", "components": [)" + At(100, 100, 200, 200) +
                  R"(, {"type": "SteeringWheel", "fields": {"inputAxis": "Horizontal"}}]}])");
    auto& wheel = ui.Get<SteeringWheel>("Canvas/Wheel");
    Input& input = ui.world.engine.input();
    input.SetKeyState(KeyCode::RightArrow, true);
    ui.Step(10);  // 500 degrees a second toward the right lock, for 0.2 s
    EXPECT_NEAR(wheel.angle(), 100, 1e-3);
    ui.Step(10);
    EXPECT_EQ(wheel.value(), 1);  // stops at the limit
    input.SetKeyState(KeyCode::RightArrow, false);
    input.SetKeyState(KeyCode::A, true);  // left, the other way
    ui.Step(40);
    EXPECT_EQ(wheel.value(), -1);
    input.SetKeyState(KeyCode::A, false);
    ui.Step(40);  // let go: it springs back
    EXPECT_EQ(wheel.angle(), 0);

    // A finger on the wheel holds it against the axis.
    input.SetKeyState(KeyCode::RightArrow, true);
    ui.Down(kCentre + glm::vec2(100, 0));
    ui.Step(1);  // the UI takes the touch after this frame's updates
    ASSERT_TRUE(wheel.isHeld());
    const float held = wheel.angle();
    ui.Step(10);
    EXPECT_EQ(wheel.angle(), held);
    ui.Up(kCentre + glm::vec2(100, 0));
}

}  // namespace
}  // namespace gw::test
