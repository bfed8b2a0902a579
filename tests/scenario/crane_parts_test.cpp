// The shipped crane in its first level: each of its parts answers its three keys, its button
// pair on the arm panel and the pad, and the arm panel shows the crane's own group in words a
// player reads. The lowered outriggers carry the crane off its wheels.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "cameras/camera_move.h"
#include "machine/rear_arron.h"
#include "platform/physics/rope_joint.h"
#include "platform/physics/wheel_collider.h"
#include "platform/render/camera.h"
#include "platform/render/camera_switcher.h"
#include "platform/render/follow_camera.h"
#include "platform/ui/hold_button.h"
#include "platform/ui/text.h"
#include "shipped_world.h"

namespace gw::test {
namespace {

const std::string kCrane = "Levels/Level34/Content/Crane";
const std::string kPanel = "Canvas/Controls/Machine/ArmPanel";

// The parts' readings below look at the crane through the fixture.
class CranePartsTest : public ::testing::Test {
  public:
    void SetUp() override {
        world.LoadLevel(34);
        world.StepSeconds(1);
    }
    RearArron& Arm() { return *world.Object(kCrane + "/Hydraulics").GetComponent<RearArron>(); }
    void Hold(std::initializer_list<KeyCode> keys, double seconds) {
        for (KeyCode k : keys) world.Key(k, true);
        world.StepSeconds(seconds);
        for (KeyCode k : keys) world.Key(k, false);
        world.StepFrames(1);
    }
    void SwapInTheArmPanel() {
        Hold({KeyCode::Tab}, 0.02);
        ASSERT_TRUE(world.Active(kPanel));
    }

    ShippedWorld world;
};

// Each part's reading, its three keys and its pair of buttons (the first moves it the way E
// does), and the pad's stick that works it with the right shoulder held.
struct Part {
    const char* name;
    std::function<float(CranePartsTest&)> reading;
    KeyCode enable;
    const char* buttonE;
    const char* buttonQ;
    const char* axis;
    float lean;  // the stick's lean that moves it the way E does
};

float Local(CranePartsTest& t, const std::string& path, int axis) {
    return t.world.Object(kCrane + path).transform().localPosition()[axis];
}

const Part kParts[] = {
    {"legs down", [](CranePartsTest& t) { return -Local(t, "/Model/Outriggers/Front", 1); },
     KeyCode::Alpha5, "LegsDown", "LegsUp", nullptr, 0},
    {"slew right", [](CranePartsTest& t) { return t.Arm().myRotation_Arrow4.y; }, KeyCode::Alpha6,
     "SlewRight", "SlewLeft", "Right Horizontal", 1},
    {"luff down", [](CranePartsTest& t) { return t.Arm().myRotation_Arrow2.x; }, KeyCode::Alpha7,
     "LuffDown", "LuffUp", "Vertical", 1},
    {"boom out", [](CranePartsTest& t) { return Local(t, "/Model/Turntable/Boom/Inner", 2); },
     KeyCode::Alpha8, "BoomOut", "BoomIn", "Horizontal", -1},
    {"hook down",
     [](CranePartsTest& t) {
         return t.world.Object(kCrane + "/Hook").GetComponent<RopeJoint>()->length;
     },
     KeyCode::Alpha9, "HoistDown", "HoistUp", "Right Vertical", -1},
};

TEST_F(CranePartsTest, EachPartAnswersItsKeysItsButtonsAndThePad) {
    SwapInTheArmPanel();
    // Up and out of the way first, so each part has room to go both ways.
    Hold({KeyCode::Alpha7, KeyCode::Q}, 2);
    Hold({KeyCode::Alpha8, KeyCode::E}, 1);
    for (const Part& part : kParts) {
        SCOPED_TRACE(part.name);
        auto moved = [&](const std::function<void()>& act) {
            const float before = part.reading(*this);
            act();
            return part.reading(*this) - before;
        };
        EXPECT_GT(moved([&] { Hold({part.enable, KeyCode::E}, 0.5); }), 0.05f);
        EXPECT_LT(moved([&] { Hold({part.enable, KeyCode::Q}, 0.5); }), -0.05f);
        EXPECT_NEAR(moved([&] { Hold({KeyCode::E}, 0.5); }), 0, 1e-6) << "E alone moves nothing";
        for (const auto& [button, sign] :
             {std::pair{part.buttonE, 1}, std::pair{part.buttonQ, -1}}) {
            auto& hold = *world.Object(kPanel + "/crane/" + button).GetComponent<HoldButton>();
            const float change = moved([&] {
                hold.Press();
                world.StepSeconds(0.5);
                hold.Release();
                world.StepFrames(1);
            });
            EXPECT_GT(change * static_cast<float>(sign), 0.05f) << button;
        }
        if (!part.axis) continue;
        const float leaned = moved([&] {
            world.Key(KeyCode::RightShift, true);
            world.engine.input().SetAnalogAxis(part.axis, part.lean);
            world.StepSeconds(0.5);
            world.engine.input().SetAnalogAxis(part.axis, 0);
            world.Key(KeyCode::RightShift, false);
            world.StepFrames(1);
        });
        EXPECT_GT(leaned, 0.05f) << part.axis;
    }
}

TEST_F(CranePartsTest, TheArmPanelShowsTheCranesGroupInAPlayersWords) {
    SwapInTheArmPanel();
    world.StepFrames(1);
    for (const char* group : {"Front", "FrontBucket", "Rear", "Cabin", "dozer", "pallet"})
        EXPECT_FALSE(world.Active(kPanel + "/" + group)) << group;
    ASSERT_TRUE(world.Active(kPanel + "/crane"));
    std::vector<std::string> words;
    for (const char* caption :
         {"LegsCaption", "SlewCaption", "LuffCaption", "BoomCaption", "HoistCaption", "Hook/Label"})
        words.push_back(world.TextOf(kPanel + "/crane/" + caption));
    EXPECT_EQ(words,
              (std::vector<std::string>{"LEGS", "SLEW", "LUFF", "BOOM OUT/IN", "HOIST", "HOOK"}));
}

TEST_F(CranePartsTest, TheLoweredOutriggersCarryTheCraneOffItsWheels) {
    const float standing = world.Object(kCrane).transform().position().y;
    Hold({KeyCode::Alpha5, KeyCode::E}, 2.5);
    world.StepSeconds(1);
    EXPECT_GT(world.Object(kCrane).transform().position().y, standing + 0.1f);
    for (const char* wheel : {"FL", "FR", "RL", "RR"}) {
        WheelHitInfo hit;
        EXPECT_FALSE(world.Object(kCrane + "/Wheels/" + wheel)
                         .GetComponent<WheelCollider>()
                         ->GetGroundHit(hit))
            << wheel;
    }
}

// The level's own crane is the machine every camera follows, and its cab is the third view.
TEST_F(CranePartsTest, EveryCameraFindsTheLevelsCrane) {
    const Transform* crane = &world.Object(kCrane).transform();
    for (const char* view : {"Cameras/Follow", "Cameras/Top"})
        EXPECT_EQ(world.Object(view).GetComponent<FollowCamera>()->target.get(), crane) << view;
    auto& switcher = *world.Object("GameControl").GetComponent<CameraSwitcher>();
    const char* views[] = {"Cameras/Follow", "Cameras/Top",
                           "Levels/Level34/Content/Crane/Cameras/Cabin", "Camera-4-Orbit"};
    for (const char* view : views) {
        SCOPED_TRACE(view);
        EXPECT_TRUE(world.Object(view).GetComponent<Camera>()->enabled());
        switcher.NextCamera();
        world.StepFrames(2);
    }
    EXPECT_EQ(world.Object("Camera-4-Orbit").GetComponent<CameraMove>()->target.get(), crane);
}

}  // namespace
}  // namespace gw::test
