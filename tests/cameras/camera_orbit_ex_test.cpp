// The mouse-driven orbit camera: wheel steps, the pitch window and the Right Shift freeze.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "cameras/camera_orbit_ex.h"
#include "support/test_world.h"

namespace gw::test {
namespace {

class CameraOrbitExTest : public testing::Test {
  protected:
    // The given fields replace the default text as a whole, so a test that wants a target has to
    // name target_Car again, and one that leaves it out gets a camera without a target. The
    // tilted, turned transform is there to show that the camera does not start from it.
    void Open(const std::string& fields = R"("target_Car": "Car")") {
        ASSERT_TRUE(world.Load(R"({"objects": [
            {"name": "Car", "transform": {"position": [2, 0, 3]}},
            {"name": "Orbit", "transform": {"rotation": [30, 90, 0]}, "components": [
                {"type": "CameraOrbitEx", "fields": {)" +
                               fields + "}}]}]}"));
        orbit = world.Object("Orbit").GetComponent<CameraOrbitEx>();
    }
    Input& input() { return world.engine.input(); }

    TestWorld world;
    CameraOrbitEx* orbit = nullptr;
};

// With both angles at 0 and a distance of 6, the camera sits 6 behind the car along Z: (2, 0, 3)
// becomes (2, 0, -3), looking along +Z. The scene's rotation of (30, 90, 0) plays no part.
TEST_F(CameraOrbitExTest, StartsOnItsOwnOrbitNotTheTransformsAngles) {
    Open();
    world.Step();
    EXPECT_NEAR(glm::distance(orbit->transform().position(), glm::vec3(2, 0, -3)), 0, 1e-4f);
    EXPECT_NEAR(glm::dot(orbit->transform().forward(), glm::vec3(0, 0, 1)), 1, 1e-5f);
}

// The sign of the wheel picks the direction and the step is one unit, so six turns take the
// distance from 6 to 0. Without a window in the scene nothing stops it there, and it goes on to
// -1.
TEST_F(CameraOrbitExTest, SixWheelStepsReachTheTargetAndTheSeventhPassesIt) {
    Open();
    for (int i = 0; i < 6; ++i) {
        input().AddScroll(0.1f);
        world.Step();
    }
    EXPECT_FLOAT_EQ(orbit->distance, 0);
    // One more frame without input lets the transform take up the distance the wheel has just set.
    world.Step();
    EXPECT_NEAR(glm::distance(orbit->transform().position(), glm::vec3(2, 0, 3)), 0, 1e-5f);
    input().AddScroll(0.1f);
    world.Step();
    EXPECT_FLOAT_EQ(orbit->distance, -1);
    world.Step();
    // One unit ahead along its view: the car is behind it.
    const glm::vec3 toCar = glm::vec3(2, 0, 3) - orbit->transform().position();
    EXPECT_NEAR(glm::length(toCar), 1, 1e-5f);
    EXPECT_NEAR(glm::dot(orbit->transform().forward(), toCar), -1, 1e-5f);

    input().AddScroll(-0.5f);
    world.Step();
    EXPECT_FLOAT_EQ(orbit->distance, 0) << "one unit back a step, whatever the turn";
}

// A scene's distance window keeps the wheel from stepping through the pivot or far off.
TEST_F(CameraOrbitExTest, ADistanceWindowHoldsTheWheelSteps) {
    Open(R"("target_Car": "Car", "distance": 6, "minDistance": 4, "maxDistance": 8)");
    // Each row starts from the distance the row before left. The repeated 4 and 8 are steps
    // refused at the ends, and the first step back from 4 gives 5 at once, so refused steps are
    // not saved up.
    for (const auto& [wheel, expected] : {std::pair{0.1f, 5.0f},
                                          {0.1f, 4.0f},
                                          {0.1f, 4.0f},
                                          {-0.1f, 5.0f},
                                          {-0.1f, 6.0f},
                                          {-0.1f, 7.0f},
                                          {-0.1f, 8.0f},
                                          {-0.1f, 8.0f}}) {
        input().AddScroll(wheel);
        world.Step();
        EXPECT_FLOAT_EQ(orbit->distance, expected) << wheel;
    }
}

// Turning only while held: the mouse passing over the screen leaves the view alone, a
// finger (or the left button) down turns it.
TEST_F(CameraOrbitExTest, TurningOnlyWhileHeldIgnoresAMouseThatOnlyPasses) {
    Open(R"("target_Car": "Car", "turnOnlyWhileHeld": true)");
    world.Step();
    // This movement is dropped, not kept for later: after the finger goes down the yaw is 5, from
    // one unit, where two would give 10.
    input().AddMouseDelta(1, -1);
    world.Step();
    EXPECT_FLOAT_EQ(orbit->x, 0);
    EXPECT_FLOAT_EQ(orbit->y, 0);
    input().TouchDown(0, {100, 100});
    input().AddMouseDelta(1, -1);
    world.Step();
    EXPECT_FLOAT_EQ(orbit->x, 250 * 0.02f);
    EXPECT_FLOAT_EQ(orbit->y, 120 * 0.02f);
}

// The pitch runs against the mouse: -20 gives 20 * 120 * 0.02 = 48, and -25 more would give 108,
// held at 85. Moving by +100 takes 240 off, far below the lower limit, and is held at -30.
TEST_F(CameraOrbitExTest, TheMouseTurnsItInsideThePitchWindow) {
    Open();
    input().AddMouseDelta(1, 0);
    world.Step();
    EXPECT_FLOAT_EQ(orbit->x, 250 * 0.02f);
    input().AddMouseDelta(0, -20);  // would be 48 degrees
    world.Step();
    input().AddMouseDelta(0, -25);  // and 108
    world.Step();
    EXPECT_FLOAT_EQ(orbit->y, 85);
    input().AddMouseDelta(0, 100);
    world.Step();
    EXPECT_FLOAT_EQ(orbit->y, -30);
}

// The press sets both gains to 0, so mouse movement adds nothing while the key is held. The
// release writes the fixed 250 and 120 over whatever the scene gave, here 40 and 10.
TEST_F(CameraOrbitExTest, RightShiftFreezesAndItsReleaseRestoresTheFixedGains) {
    Open(R"("target_Car": "Car", "xSpeed": 40, "ySpeed": 10)");
    input().SetKeyState(KeyCode::RightShift, true);
    world.Step();
    EXPECT_FLOAT_EQ(orbit->xSpeed, 0);
    EXPECT_FLOAT_EQ(orbit->ySpeed, 0);
    input().AddMouseDelta(5, 5);
    world.Step();
    EXPECT_FLOAT_EQ(orbit->x, 0) << "frozen";
    input().SetKeyState(KeyCode::RightShift, false);
    world.Step();
    EXPECT_FLOAT_EQ(orbit->xSpeed, 250) << "not the scene's 40";
    EXPECT_FLOAT_EQ(orbit->ySpeed, 120);

    // Down and up between two frames: only the freeze.
    input().SetKeyState(KeyCode::RightShift, true);
    // Press and release now fall in the same frame. The gains stood at 250 and 120, so finding 0
    // shows that the press wins over the release.
    input().SetKeyState(KeyCode::RightShift, false);
    world.Step();
    EXPECT_FLOAT_EQ(orbit->xSpeed, 0);
    EXPECT_FLOAT_EQ(orbit->ySpeed, 0);
}

// The scene gives no target_Car, so there is no pivot to place the camera around and its transform
// stays put. The wheel still steps the distance from 6 to 7, and the key still clears the gains.
TEST_F(CameraOrbitExTest, WithoutATargetOnlyTheWheelAndTheKeyAct) {
    Open(R"("distance": 6)");
    const glm::vec3 placed = orbit->transform().position();
    input().AddScroll(-0.1f);
    input().AddMouseDelta(3, 3);
    input().SetKeyState(KeyCode::RightShift, true);
    world.Step();
    EXPECT_FLOAT_EQ(orbit->distance, 7);
    EXPECT_FLOAT_EQ(orbit->x, 0);
    EXPECT_FLOAT_EQ(orbit->xSpeed, 0);
    EXPECT_EQ(orbit->transform().position(), placed);
}

}  // namespace
}  // namespace gw::test
