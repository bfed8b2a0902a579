/*
 * Drives a CameraSwitcher through scenes loaded from JSON and checks which of its cameras is
 * enabled after waking, after sequences of commands and after a camera is destroyed. The fixture
 * loads three cameras and sums up their state as a string of names, which the tests compare with
 * the one name they expect. The same operations are also called by name through the registry.
 * Refused commands are recognised by their log line, so a capture must be running before the
 * command is given.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "platform/core/engine.h"
#include "platform/core/registry.h"
#include "platform/log/log.h"
#include "platform/render/camera.h"
#include "platform/render/camera_switcher.h"
#include "support/test_world.h"

namespace gw::test {
namespace {

// The switcher lists its cameras by object name, and the place in the list is the index used in
// the tests: Front 0, Back 1, Top 2.
constexpr const char* kThreeCameras = R"({"objects": [
  {"name": "Views", "components": [{"type": "CameraSwitcher", "fields": {
    "cameras": ["Front", "Back", "Top"]}}]},
  {"name": "Front", "components": [{"type": "Camera"}]},
  {"name": "Back", "components": [{"type": "Camera"}]},
  {"name": "Top", "components": [{"type": "Camera"}]}]})";

class Switching : public testing::Test {
  protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so the tests can use switcher
        // without a null check.
        ASSERT_TRUE(world.Load(kThreeCameras));
        switcher = world.Object("Views").GetComponent<CameraSwitcher>();
        ASSERT_NE(switcher, nullptr);
    }
    // The names of the cameras that are on.
    std::string On() {
        // Names are joined by spaces in list order, so two enabled cameras give "Front Back" and
        // none gives an empty string. Equality with a single name therefore also proves that the
        // others are off.
        std::string on;
        for (const char* name : {"Front", "Back", "Top"}) {
            if (world.Object(name).GetComponent<Camera>()->enabled())
                on += on.empty() ? name : std::string(" ") + name;
        }
        return on;
    }
    TestWorld world{nullptr, true};
    CameraSwitcher* switcher = nullptr;
};

TEST_F(Switching, OnWakingOnlyTheFirstCameraIsOn) {
    EXPECT_EQ(On(), "Front");
    EXPECT_EQ(switcher->currentCamera(), 0);
}

// A is disabled in the scene and B is not, so the start index must be 1; always starting at 0
// would switch the scene's own choice off.
TEST(SwitcherStart, KeepsTheCameraTheSceneLeftOn) {
    TestWorld world(nullptr, true);
    ASSERT_TRUE(world.Load(R"({"objects": [
      {"name": "Views", "components": [{"type": "CameraSwitcher", "fields": {"cameras": ["A", "B"]}}]},
      {"name": "A", "components": [{"type": "Camera", "enabled": false}]},
      {"name": "B", "components": [{"type": "Camera"}]}]})"));
    EXPECT_EQ(world.Object("Views").GetComponent<CameraSwitcher>()->currentCamera(), 1);
    EXPECT_FALSE(world.Object("A").GetComponent<Camera>()->enabled());
    EXPECT_TRUE(world.Object("B").GetComponent<Camera>()->enabled());
}

// One row of the table: steps are words separated by spaces and carried out from left to right on
// the fixture's scene, which starts at Front.
struct SwitchCase {
    const char* steps;  // next, lock, unlock, show:N
    const char* on;     // the camera on afterwards
    bool logged = false;
};

class SwitchRules : public Switching, public testing::WithParamInterface<SwitchCase> {};

TEST_P(SwitchRules, LeaveExactlyTheExpectedCameraOn) {
    ScopedLogCapture log;
    std::istringstream steps(GetParam().steps);
    for (std::string step; steps >> step;) {
        if (step == "next") switcher->NextCamera();
        if (step == "lock") switcher->AllowChange(false);
        if (step == "unlock") switcher->AllowChange(true);
        // The number follows the five characters of "show:", so "show:-1" asks for camera -1. A
        // word that matches none of these tests is passed over without an error.
        if (step.rfind("show:", 0) == 0) switcher->ActivateCamera(std::stoi(step.substr(5)));
    }
    EXPECT_EQ(On(), GetParam().on);
    // Compared in both directions: a row without the flag fails if the line appears.
    EXPECT_EQ(log.Contains("CameraSwitcher on Views: no camera"), GetParam().logged);
}

// In "show:2 lock next next" Top stays on only because of the lock; without it the two steps would
// go to Front and then to Back.
INSTANTIATE_TEST_SUITE_P(
    Render, SwitchRules,
    testing::Values(SwitchCase{"next", "Back"}, SwitchCase{"next next", "Top"},
                    SwitchCase{"next next next", "Front"},  // after the last, the first
                    SwitchCase{"lock next", "Front"},       // the player's change is refused
                    SwitchCase{"lock show:2", "Top"},       // the game's own change is not
                    SwitchCase{"show:2 lock next next", "Top"},
                    SwitchCase{"lock unlock next", "Back"},
                    SwitchCase{"show:1 next", "Top"},     // next goes on from the shown one
                    SwitchCase{"show:3", "Front", true},  // out of range: nothing changes
                    SwitchCase{"next show:-1", "Back", true}));

TEST_F(Switching, NextSkipsACameraThatIsGone) {
    world.engine.Destroy(&world.Object("Back"));
    // The step lets the engine finish the destruction before the switcher is asked to move.
    world.Step();
    // From index 0 the next slot, 1, has lost its camera, so the switcher must go on to 2. The
    // cameras are checked one by one here because On() also looks up Back, which is gone.
    switcher->NextCamera();
    EXPECT_TRUE(world.Object("Top").GetComponent<Camera>()->enabled());
    EXPECT_EQ(switcher->currentCamera(), 2);
    ScopedLogCapture log;
    // The slot of the lost camera stays in the list, so Top keeps index 2. Asking for the empty
    // slot directly is refused with a log line and does not skip ahead, as NextCamera does.
    switcher->ActivateCamera(1);
    EXPECT_TRUE(log.Contains("camera 1 no longer exists"));
    EXPECT_EQ(switcher->currentCamera(), 2);
}

TEST_F(Switching, OperationsAreThereForButtonsAndScripts) {
    const TypeInfo* type = Registry::Find("CameraSwitcher");
    ASSERT_NE(type, nullptr);
    type->FindOp("ActivateCamera")->call(*switcher, OpArg(2));
    EXPECT_EQ(On(), "Top");
    // The lock matters for the last check: unlocked, NextCamera would go from Top, the last
    // camera, round to Front.
    type->FindOp("AllowChange")->call(*switcher, OpArg(false));
    type->FindOp("NextCamera")->call(*switcher, OpArg());
    EXPECT_EQ(On(), "Top");
}

TEST(SwitcherEmpty, DoesNothingWithoutCameras) {
    TestWorld world(nullptr, true);
    ASSERT_TRUE(world.Load(R"({"objects": [{"name": "Views", "components": [
      {"type": "CameraSwitcher"}]}]})"));
    auto* switcher = world.Object("Views").GetComponent<CameraSwitcher>();
    // With an empty list there is no index to wrap to, and the call must simply return.
    switcher->NextCamera();
    ScopedLogCapture log;
    switcher->ActivateCamera(0);
    EXPECT_TRUE(log.Contains("no camera 0 (the list holds 0)"));
}

}  // namespace
}  // namespace gw::test
