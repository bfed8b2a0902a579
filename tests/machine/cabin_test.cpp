/*
 * Loads a cabin with two doors and a window and checks how key presses and button calls swing
 * them. A press flips a flag and sets a target rotation; each frame then turns the part some of
 * the way towards that target. Flags and targets therefore change in the frame of the press, while
 * the parts take many frames to follow at the normal factor.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "machine/cabin.h"
#include "support/test_world.h"

namespace gw::test {
namespace {

// Left door opens by +80 degrees, right door by -80, windows by 60 and -60.
constexpr const char* kCabinScene = R"({"objects": [
    {"name": "Cabin", "components": [{"type": "AudioSource"}, {"type": "Cabin", "fields": {
        "Door_Left": "Cabin/DoorL", "keyLeftDoor": "Alpha7", "angelFB_LeftDoor": 80,
        "Door_Right": "Cabin/DoorR", "keyRightDoor": "Alpha8", "angelFB_RightDoor": -80,
        "Window_Left": "Cabin/WindowL", "keyLeftWindow": "Alpha9", "angelFB_LeftWindow": 60,
        "keyRightWindow": "Alpha0", "angelFB_RightWindow": -60}}],
     "children": [
        {"name": "DoorL", "transform": {"rotation": [0, 10, 0]}},
        {"name": "DoorR"}, {"name": "WindowL"}]}]})";

// The angle between two rotations. A quaternion and its negative are the same rotation, hence the
// absolute value, and the min keeps a dot product rounded just above 1 from making acos return
// NaN.
float Degrees(glm::quat from, glm::quat to) {
    return glm::degrees(2.0f * std::acos(std::min(1.0f, std::abs(glm::dot(from, to)))));
}

class CabinTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(world.Load(kCabinScene));
        world.Step();
        closedLeft = part("DoorL").localRotation();
    }
    Cabin& cabin() { return *world.Object("Cabin").GetComponent<Cabin>(); }
    Transform& part(const char* name) {
        return world.Object(std::string("Cabin/") + name).transform();
    }
    // Runs one frame with the key down and none after the release, so the part has swung for
    // exactly one frame when this returns.
    void Tap(KeyCode key) {
        world.engine.input().SetKeyState(key, true);
        world.Step();
        world.engine.input().SetKeyState(key, false);
    }
    TestWorld world;
    glm::quat closedLeft;
};

TEST_F(CabinTest, APressTurnsTheTargetAboutThePartsOwnUpAndASecondPressUndoesIt) {
    Tap(KeyCode::Alpha7);
    EXPECT_FALSE(cabin().a);
    const glm::quat open = closedLeft * glm::angleAxis(glm::radians(80.0f), glm::vec3(0, 1, 0));
    EXPECT_NEAR(Degrees(cabin().tRotationLeft_Door, open), 0, 0.1);
    // The door starts at 10 degrees about y, so an 80 degree turn ends at 90.
    EXPECT_NEAR(EulerFromQuaternion(cabin().tRotationLeft_Door).y, 90, 0.1);
    Tap(KeyCode::Alpha7);
    EXPECT_TRUE(cabin().a);
    EXPECT_NEAR(Degrees(cabin().tRotationLeft_Door, closedLeft), 0, 0.1);
}

TEST_F(CabinTest, PartsSwingAFractionOfTheWayEachFrameWithoutOvershoot) {
    Tap(KeyCode::Alpha8);
    // Factor smooth x 10 x frame time = 0.06 of the remaining turn a frame.
    const glm::quat target = cabin().tRotationRight_Door;
    float remaining = Degrees(part("DoorR").localRotation(), target);
    EXPECT_NEAR(remaining, 80 * 0.94f, 0.5f);
    for (int frame = 0; frame < 100; ++frame) {
        world.Step();
        const float now = Degrees(part("DoorR").localRotation(), target);
        EXPECT_LE(now, remaining + 1e-3f);
        remaining = now;
    }
    // After the tap's own frame 75.2 degrees remain, and 100 more frames at 0.94 each leave about
    // 0.15.
    EXPECT_LT(remaining, 0.5f);
    // A press mid-swing turns it back at once.
    Tap(KeyCode::Alpha8);
    const float fromClosed = Degrees(part("DoorR").localRotation(), glm::quat(1, 0, 0, 0));
    world.Step();
    EXPECT_LT(Degrees(part("DoorR").localRotation(), glm::quat(1, 0, 0, 0)), fromClosed);
}

TEST_F(CabinTest, TwoKeysInOneFrameToggleBothAndALargeFactorJumps) {
    world.engine.input().SetKeyState(KeyCode::Alpha7, true);
    world.engine.input().SetKeyState(KeyCode::Alpha9, true);
    world.Step();
    EXPECT_FALSE(cabin().a);
    EXPECT_FALSE(cabin().c);
    // 100 x 10 x 0.02 s is 20, far more than the whole way; the turn must stop at the target
    // instead of passing it.
    cabin().smooth = 100;
    world.Step();
    EXPECT_NEAR(Degrees(part("WindowL").localRotation(), cabin().tRotationLeft_Window), 0, 1e-3);
    // The right window has no part: its key still flips its target, and nothing breaks.
    Tap(KeyCode::Alpha0);
    EXPECT_FALSE(cabin().d);
}

TEST_F(CabinTest, ButtonsToggleLikeTheKeys) {
    cabin().ToggleLeftDoor();
    EXPECT_FALSE(cabin().a);
    cabin().ToggleLeftDoor();
    EXPECT_TRUE(cabin().a);
}

}  // namespace
}  // namespace gw::test
