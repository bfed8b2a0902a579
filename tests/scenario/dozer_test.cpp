// The dozer as its levels hold it: the one machine of the level (no garage machine beside
// it), its blade raised, lowered, pitched and tilted from the keys, the arm panel's own group
// and the pad, its view from the dozer preset with the pause panel's sliders still in charge
// of distance and height, and its cab view on the camera button.

#include <gtest/gtest.h>

#include "cameras/camera_move.h"
#include "machine/front_arrow.h"
#include "machine/front_bucket.h"
#include "platform/render/camera.h"
#include "platform/render/camera_switcher.h"
#include "platform/render/follow_camera.h"
#include "platform/ui/hold_button.h"
#include "platform/ui/slider.h"
#include "shipped_world.h"

namespace gw::test {
namespace {

constexpr int kDozerLevels[] = {32, 33};
const std::string kPanel = "Canvas/Controls/Machine/ArmPanel";

class DozerTest : public ::testing::TestWithParam<int> {
  protected:
    void SetUp() override {
        world.LoadLevel(GetParam());
        world.StepSeconds(1);  // faded in, settled on its tracks
    }
    std::string Dozer() const { return LevelPath(GetParam()) + "/Content/Dozer"; }
    FrontArrow& blade() {
        return *world.Object(Dozer() + "/FrontHydraulics").GetComponent<FrontArrow>();
    }
    FrontBucket& tilt() {
        return *world.Object(Dozer() + "/FrontHydraulics").GetComponent<FrontBucket>();
    }
    void Hold(std::initializer_list<KeyCode> keys, double seconds) {
        for (KeyCode k : keys) world.Key(k, true);
        world.StepSeconds(seconds);
        for (KeyCode k : keys) world.Key(k, false);
        world.StepFrames(1);
    }
    void HoldOnScreen(const std::string& control, double seconds) {
        HoldButton& button = *world.Object(kPanel + "/dozer/" + control).GetComponent<HoldButton>();
        button.Press();
        world.StepSeconds(seconds);
        button.Release();
        world.StepFrames(1);
    }
    FollowCamera& Follow() { return *world.Object("Cameras/Follow").GetComponent<FollowCamera>(); }

    ShippedWorld world;
};

TEST_P(DozerTest, TheLevelsDozerIsItsOnlyMachineAndEveryCameraHasIt) {
    EXPECT_EQ(world.engine.FindGameObjectsWithTag("Player").size(), 2u)
        << "the dozer and its cab's collider, no second machine";
    EXPECT_EQ(&world.Machine(), &world.Object(Dozer()));
    const Transform* dozer = &world.Object(Dozer()).transform();
    EXPECT_EQ(Follow().target.get(), dozer);
    EXPECT_EQ(world.Object("Cameras/Top").GetComponent<FollowCamera>()->target.get(), dozer);
    EXPECT_EQ(world.Object("Camera-4-Orbit").GetComponent<CameraMove>()->target.get(), dozer);
    auto& switcher = *world.Object("GameControl").GetComponent<CameraSwitcher>();
    ASSERT_GE(switcher.cameras.size(), 3u);
    EXPECT_EQ(switcher.cameras[2].get(),
              world.Object(Dozer() + "/Cameras/Cabin").GetComponent<Camera>());
}

// The preset sets the pitch; the pause panel's sliders keep distance and height, and move
// them on the dozer's levels too.
TEST_P(DozerTest, TheDozerPresetsPitchWithTheSlidersDistanceAndHeight) {
    EXPECT_FLOAT_EQ(Follow().pitch, 15.4f);
    EXPECT_FLOAT_EQ(Follow().distance, 12.72f);
    EXPECT_FLOAT_EQ(Follow().height, 6.38f);
    world.StepSeconds(1);  // faded in: the pause key answers
    world.Key(KeyCode::Escape, true);
    world.StepFrames(1);
    world.Key(KeyCode::Escape, false);
    world.StepFrames(1);
    ASSERT_TRUE(world.Active("Canvas/PauseMenu"));
    world.Object("Canvas/PauseMenu/Distance").GetComponent<Slider>()->SetValue(16);
    world.Object("Canvas/PauseMenu/Height").GetComponent<Slider>()->SetValue(7.5f);
    world.StepFrames(1);
    EXPECT_FLOAT_EQ(Follow().distance, 16);
    EXPECT_FLOAT_EQ(Follow().height, 7.5f);
    EXPECT_FLOAT_EQ(Follow().pitch, 15.4f);
}

// 1 + E / Q lowers and raises the blade, 2 + E / Q pitches it forward and back, 3 + Q / E tilts it
// left and right; a raised arm keeps the blade upright on it.
TEST_P(DozerTest, TheKeysRaiseLowerPitchAndTiltTheBlade) {
    const float raised = blade().armRot.x;
    Hold({KeyCode::Alpha1, KeyCode::E}, 2);
    EXPECT_NEAR(blade().armRot.x, 0, 0.2f) << "lowered to the ground and no further";
    EXPECT_NEAR(blade().armRot.x + blade().plateRot.x, raised + 8, 0.01f);
    Hold({KeyCode::Alpha1, KeyCode::Q}, 1);
    EXPECT_NEAR(blade().armRot.x, -9, 0.2f);

    const float pitch = blade().plateRot.x;
    Hold({KeyCode::Alpha2, KeyCode::Q}, 0.5);
    EXPECT_NEAR(blade().plateRot.x, pitch - 6, 0.3f);

    Hold({KeyCode::Alpha3, KeyCode::Q}, 0.5);
    EXPECT_NEAR(tilt().myRotation.z, 4, 0.2f);
    Hold({KeyCode::Alpha3, KeyCode::E}, 3);
    EXPECT_FLOAT_EQ(tilt().myRotation.z, -8) << "tilted right as far as it goes";
}

TEST_P(DozerTest, TheArmPanelShowsTheDozersGroupAndItsControlsWorkTheBlade) {
    Hold({KeyCode::Tab}, 0);
    ASSERT_TRUE(world.Active(kPanel));
    EXPECT_TRUE(world.Active(kPanel + "/dozer"));
    for (const char* group : {"Front", "FrontBucket", "Rear", "Cabin", "crane", "pallet"})
        EXPECT_FALSE(world.Active(kPanel + "/" + group)) << group;
    for (const char* caption : {"RaiseCaption", "PitchCaption", "TiltCaption"})
        EXPECT_FALSE(world.TextOf(kPanel + "/dozer/" + caption).empty()) << caption;

    const float raised = blade().armRot.x;
    HoldOnScreen("Lower", 0.5);
    EXPECT_NEAR(blade().armRot.x, raised + 4.5f, 0.2f);
    HoldOnScreen("Raise", 0.5);
    EXPECT_NEAR(blade().armRot.x, raised, 0.2f);
    const float pitch = blade().plateRot.x;
    HoldOnScreen("PitchBack", 0.5);
    EXPECT_NEAR(blade().plateRot.x, pitch - 6, 0.3f);
    HoldOnScreen("PitchForward", 0.5);
    EXPECT_NEAR(blade().plateRot.x, pitch, 0.3f);
    HoldOnScreen("TiltLeft", 0.5);
    EXPECT_NEAR(tilt().myRotation.z, 4, 0.2f);
    HoldOnScreen("TiltRight", 1);
    EXPECT_NEAR(tilt().myRotation.z, -4, 0.2f);
}

// The right stick works the blade through the panel's stick; with the right shoulder held
// it tilts the blade, since the dozer has no digging arm.
TEST_P(DozerTest, ThePadRaisesAndTiltsTheBlade) {
    Hold({KeyCode::Tab}, 0);
    Input& input = world.engine.input();
    const float raised = blade().armRot.x;
    input.SetAnalogAxis("Right Vertical", -1);
    world.StepSeconds(0.5);
    input.SetAnalogAxis("Right Vertical", 0);
    world.StepFrames(1);
    EXPECT_GT(blade().armRot.x, raised + 3) << "stick down lowers";

    world.Key(KeyCode::RightShift, true);
    input.SetAnalogAxis("Right Horizontal", -1);
    world.StepSeconds(0.5);
    input.SetAnalogAxis("Right Horizontal", 0);
    world.Key(KeyCode::RightShift, false);
    world.StepFrames(1);
    EXPECT_NEAR(tilt().myRotation.z, 4, 0.2f) << "stick left lowers the left end";
    EXPECT_GT(blade().armRot.x, raised + 3) << "the arm stays where it was";
}

INSTANTIATE_TEST_SUITE_P(DozerLevels, DozerTest, ::testing::ValuesIn(kDozerLevels));

}  // namespace
}  // namespace gw::test
