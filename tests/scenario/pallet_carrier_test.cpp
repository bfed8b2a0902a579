// The shipped pallet carrier and trailer: the forks go under a fork pallet, lift it and carry
// it as the machine drives; the mast tilts; the tow point hitches the trailer when it is
// backed up to its eye and tows it. In the pallet levels the machine is the level's own,
// with its cab camera on the camera button, its parts on the keys and on the arm panel's
// pallet group, and the pallet carrier's view on the follow camera (whose distance and
// height stay the pause panel's sliders').

#include <gtest/gtest.h>

#include <string>

#include <glm/geometric.hpp>
#include <nlohmann/json.hpp>

#include "machine/front_bucket.h"
#include "machine/tow_hitch.h"
#include "platform/physics/vehicle_controller.h"
#include "platform/render/camera.h"
#include "platform/render/camera_switcher.h"
#include "platform/render/follow_camera.h"
#include "platform/ui/button.h"
#include "platform/ui/hold_button.h"
#include "platform/ui/slider.h"
#include "shipped_world.h"

namespace gw::test {
namespace {

constexpr const char* kCarrier = "PalletCarrier";

// A flat yard, the carrier at the origin facing +Z, a fork pallet ahead of its forks and the
// trailer behind it, its eye `eyeGap` metres behind the tow point.
std::string Yard(float eyeGap) {
    // The tow point stands 2.22 m behind the machine's origin, the eye 2.95 m before the
    // trailer's.
    const float trailerZ = -2.22f - eyeGap - 2.95f;
    nlohmann::json yard = {
        {"objects",
         {{{"name", "Ground"},
           {"transform", {{"position", {0, -0.5, 0}}, {"scale", {200, 1, 200}}}},
           {"components", {{{"type", "BoxCollider"}}}}},
          {{"prefab", "vehicles/pallet_carrier"}, {"transform", {{"position", {0, 0.05, 0}}}}},
          {{"prefab", "loads/fork_pallet"},
           {"name", "Pallet"},
           {"transform", {{"position", {0, 0, 4.0}}}}},
          {{"prefab", "vehicles/trailer"}, {"transform", {{"position", {0, 0, trailerZ}}}}}}}};
    return yard.dump();
}

class PalletCarrierTest : public ::testing::Test {
  protected:
    void Open(float eyeGap = 0.8f) {
        ASSERT_TRUE(
            world.engine.scenes().LoadDocument("yard", nlohmann::json::parse(Yard(eyeGap))));
        world.StepSeconds(1);  // the machine settles on its wheels
    }
    void Hold(std::initializer_list<KeyCode> keys, double seconds) {
        for (KeyCode k : keys) world.Key(k, true);
        world.StepSeconds(seconds);
        for (KeyCode k : keys) world.Key(k, false);
        world.StepFrames(1);
    }
    void Drive(float throttle, double seconds) {
        VehicleController& driving = *world.Object(kCarrier).GetComponent<VehicleController>();
        for (int frame = 0; frame < static_cast<int>(seconds / kFrame); ++frame) {
            driving.Move(throttle, 0, false);
            world.StepFrames(1);
        }
        driving.Move(0, 0, true);
        world.StepSeconds(1.5);
    }
    glm::vec3 At(const std::string& path) { return world.Object(path).transform().position(); }
    float ForkLift() {
        return world.Object(std::string(kCarrier) + "/Model/Mast/ForkL")
            .transform()
            .localPosition()
            .y;
    }
    TowHitch& Hitch() {
        return *world.Object(std::string(kCarrier) + "/TowPoint").GetComponent<TowHitch>();
    }

    ShippedWorld world;
};

TEST_F(PalletCarrierTest, TheForksGoUnderAPalletLiftItAndCarryIt) {
    Open();
    Drive(0.35f, 2.2);  // forks in under the deck, the backrest at the pallet
    const glm::vec3 onTheGround = At("Pallet");
    EXPECT_LT(glm::distance(onTheGround, glm::vec3(0, 0, 4)), 0.3f) << "not shoved away";
    Hold({KeyCode::Alpha1, KeyCode::Q}, 2.0);  // a metre up
    EXPECT_NEAR(ForkLift(), 1.0f, 0.05f);
    EXPECT_GT(At("Pallet").y, 0.6f) << "lifted with the forks";
    const float ahead = At("Pallet").z - At(kCarrier).z;
    Drive(1, 1.5);
    EXPECT_GT(At("Pallet").y, 0.6f) << "still on the forks";
    EXPECT_NEAR(At("Pallet").z - At(kCarrier).z, ahead, 0.2f) << "carried along";
    EXPECT_GT(At("Pallet").z - onTheGround.z, 2.0f);
    Hold({KeyCode::Alpha1, KeyCode::E}, 2.5);  // set down
    EXPECT_LT(At("Pallet").y, 0.05f);
    EXPECT_GT(world.Object("Pallet").transform().up().y, 0.99f) << "set down level";
}

TEST_F(PalletCarrierTest, TheForksAndTheMastStopAtTheirEnds) {
    Open();
    FrontBucket& mast = *world.Object(std::string(kCarrier) + "/Forks").GetComponent<FrontBucket>();
    Hold({KeyCode::Alpha1, KeyCode::Q}, 4);
    EXPECT_FLOAT_EQ(ForkLift(), 1.6f);
    Hold({KeyCode::Alpha2, KeyCode::E}, 3);
    EXPECT_FLOAT_EQ(mast.myRotation.x, 5) << "tilted forward to its stop";
    Hold({KeyCode::Alpha2, KeyCode::Q}, 3);
    EXPECT_FLOAT_EQ(mast.myRotation.x, -7) << "tilted back to its stop";
    Hold({KeyCode::Alpha1, KeyCode::E}, 4);
    EXPECT_FLOAT_EQ(ForkLift(), 0);
}

TEST_F(PalletCarrierTest, BackedUpToTheTrailersEyeTheHitchKeyHitchesItAndItIsTowed) {
    Open(0.8f);
    const std::string trailer = "Trailer";
    Hold({KeyCode::T}, 0.1);
    ASSERT_EQ(Hitch().hitched(), &world.Object(trailer));
    const float gap = At(kCarrier).z - At(trailer).z;
    const float trailerStart = At(trailer).z;
    Drive(0.6f, 3);
    EXPECT_GT(At(trailer).z - trailerStart, 3.0f) << "towed on its own wheels";
    EXPECT_NEAR(At(kCarrier).z - At(trailer).z, gap, 0.3f);
    EXPECT_GT(world.Object(trailer).transform().up().y, 0.98f) << "upright";
    Hold({KeyCode::T}, 0.1);
    EXPECT_EQ(Hitch().hitched(), nullptr);
    const float letGo = At(trailer).z;
    Drive(0.6f, 2);
    EXPECT_LT(At(trailer).z - letGo, 1.0f) << "left standing";
}

TEST_F(PalletCarrierTest, ATrailerTwoMetresOffIsNotHitched) {
    Open(2.0f);
    Hold({KeyCode::T}, 0.1);
    EXPECT_EQ(Hitch().hitched(), nullptr);
}

// The pallet levels, as a player meets them.
class PalletLevelTest : public ::testing::TestWithParam<int> {
  protected:
    void SetUp() override {
        world.LoadLevel(GetParam());
        world.StepSeconds(1.5);
    }
    std::string Machine() { return LevelPath(GetParam()) + "/Content/PalletCarrier"; }
    float ForkLift() {
        return world.Object(Machine() + "/Model/Mast/ForkL").transform().localPosition().y;
    }
    float Tilt() {
        return world.Object(Machine() + "/Forks").GetComponent<FrontBucket>()->myRotation.x;
    }
    FollowCamera& Follow() { return *world.Object("Cameras/Follow").GetComponent<FollowCamera>(); }

    ShippedWorld world;
};

TEST_P(PalletLevelTest, TheLevelsOwnMachineDrivesWithItsCabCameraOnTheCameraButton) {
    EXPECT_EQ(&world.Machine(), &world.Object(Machine()));
    EXPECT_EQ(world.Machine().GetComponent<VehicleController>()->enginePower, 9000);
    CameraSwitcher& cameras = *world.Object("GameControl").GetComponent<CameraSwitcher>();
    ASSERT_GT(cameras.cameras.size(), 2u);
    EXPECT_EQ(cameras.cameras[2]->gameObject().path(), Machine() + "/Cameras/Cabin");
}

TEST_P(PalletLevelTest, ThePalletCarriersViewWithThePausePanelsSliders) {
    EXPECT_FLOAT_EQ(Follow().pitch, 14.2f);
    EXPECT_FLOAT_EQ(Follow().distance, 12.72f) << "the distance slider writes every frame";
    EXPECT_FLOAT_EQ(Follow().height, 6.38f) << "so does the height slider";
    world.Press(KeyCode::Escape);
    ASSERT_TRUE(world.Active("Canvas/PauseMenu"));
    world.Press(KeyCode::DownArrow);
    world.Press(KeyCode::RightArrow);
    world.Press(KeyCode::DownArrow);
    world.Press(KeyCode::RightArrow);
    world.Press(KeyCode::Return);
    world.StepSeconds(0.5);
    EXPECT_FLOAT_EQ(Follow().distance, 12.72f + 0.4f);
    EXPECT_FLOAT_EQ(Follow().height, 6.38f + 0.15f);
    EXPECT_FLOAT_EQ(Follow().pitch, 14.2f);
}

TEST_P(PalletLevelTest, TheForksAndMastAnswerTheKeysAndThePalletGroupOfTheArmPanel) {
    const std::string panel = "Canvas/Controls/Machine/ArmPanel";
    world.Key(KeyCode::Alpha1, true);
    world.Key(KeyCode::Q, true);
    world.StepSeconds(1);
    world.Key(KeyCode::Q, false);
    world.Key(KeyCode::Alpha1, false);
    EXPECT_NEAR(ForkLift(), 0.5f, 0.03f);
    world.Key(KeyCode::Alpha2, true);
    world.Key(KeyCode::E, true);
    world.StepSeconds(0.5);
    world.Key(KeyCode::E, false);
    world.Key(KeyCode::Alpha2, false);
    EXPECT_NEAR(Tilt(), 3, 0.2f);

    world.Press(KeyCode::Tab);
    EXPECT_TRUE(world.Active(panel));
    EXPECT_TRUE(world.Active(panel + "/pallet"));
    for (const char* backhoe : {"Front", "FrontBucket", "Rear", "Cabin"}) {
        EXPECT_FALSE(world.Active(panel + "/" + backhoe)) << backhoe;
    }
    struct Control {
        const char* button;
        float lift, tilt;  // after half a second held
    };
    const Control controls[] = {{"ForksDown", 0.25f, 3},
                                {"ForksUp", 0.5f, 3},
                                {"TiltBack", 0.5f, 0},
                                {"TiltForward", 0.5f, 3}};
    for (const Control& c : controls) {
        SCOPED_TRACE(c.button);
        HoldButton& button =
            *world.Object(panel + "/pallet/" + c.button).GetComponent<HoldButton>();
        button.Press();
        world.StepSeconds(0.5);
        button.Release();
        world.StepFrames(1);
        EXPECT_NEAR(ForkLift(), c.lift, 0.03f);
        EXPECT_NEAR(Tilt(), c.tilt, 0.2f);
    }
    for (const char* label : {"ForksCaption", "TiltCaption", "Hitch/Label"}) {
        EXPECT_FALSE(world.TextOf(panel + "/pallet/" + label).empty()) << label;
    }
    EXPECT_EQ(world.TextOf(panel + "/pallet/Hitch/Label"), "HITCH");
}

INSTANTIATE_TEST_SUITE_P(Levels, PalletLevelTest, ::testing::Values(36, 37),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

// Level 37's trailer waits behind the machine: HITCH on the arm panel takes it, and again
// lets it go.
TEST(PalletTowLevelTest, TheHitchButtonTakesTheTrailerAndLetsItGo) {
    ShippedWorld world;
    world.LoadLevel(37);
    world.StepSeconds(1.5);
    world.Key(KeyCode::Tab, true);  // the arm panel in place of the pedals
    world.StepFrames(1);
    world.Key(KeyCode::Tab, false);
    world.StepFrames(1);
    TowHitch& hitch =
        *world.Object(LevelPath(37) + "/Content/PalletCarrier/TowPoint").GetComponent<TowHitch>();
    Button& button =
        *world.Object("Canvas/Controls/Machine/ArmPanel/pallet/Hitch").GetComponent<Button>();
    button.Click();
    world.StepFrames(2);
    EXPECT_EQ(hitch.hitched(), &world.Object(LevelPath(37) + "/Content/Trailer"));
    button.Click();
    world.StepFrames(2);
    EXPECT_EQ(hitch.hitched(), nullptr);
}

}  // namespace
}  // namespace gw::test
