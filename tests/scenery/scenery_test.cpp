// Decorative motion: a rotator turns at its rate in game time; a sway swings about the pose
// its object had at the start, reaching its amplitude a quarter period in and coming back.

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "support/test_world.h"

namespace gw::test {
namespace {

float AngleBetween(glm::quat a, glm::quat b) {
    return glm::degrees(glm::angle(glm::inverse(a) * b));
}

TEST(SceneryTest, ARotatorTurnsAtItsRateAboutItsOwnAxis) {
    TestWorld world;
    ASSERT_TRUE(world.Load(R"({"objects": [{"name": "Beacon",
        "transform": {"rotation": [90, 0, 0]},
        "components": [{"type": "Rotator", "fields": {"degreesPerSecond": [0, 90, 0]}}]}]})"));
    const glm::quat start = world.Object("Beacon").transform().localRotation();
    world.Step(50, 0.02);  // one second
    const glm::quat turned = world.Object("Beacon").transform().localRotation();
    EXPECT_NEAR(AngleBetween(start, turned), 90, 0.5f);
    // About its own (tilted) Y axis, which the turn leaves where it was.
    const glm::vec3 axis = start * glm::vec3(0, 1, 0);
    EXPECT_NEAR(glm::length(turned * glm::vec3(0, 1, 0) - axis), 0, 1e-4f);
}

TEST(SceneryTest, ASwaySwingsToItsAmplitudeAndBackToItsRestingPose) {
    TestWorld world;
    ASSERT_TRUE(world.Load(R"({"objects": [{"name": "Flag",
        "transform": {"rotation": [0, 30, 0]},
        "components": [{"type": "Sway", "fields": {"amplitude": [0, 20, 0], "period": 2}}]}]})"));
    world.Step(1, 0.02);
    const glm::quat rest = glm::quat(glm::radians(glm::vec3(0, 30, 0)));
    world.Step(24, 0.02);  // half a second in all: a quarter of the swing
    EXPECT_NEAR(AngleBetween(rest, world.Object("Flag").transform().localRotation()), 20, 0.5f);
    world.Step(75, 0.02);  // two seconds in all: one whole swing
    EXPECT_NEAR(AngleBetween(rest, world.Object("Flag").transform().localRotation()), 0, 0.5f);
}

}  // namespace
}  // namespace gw::test
