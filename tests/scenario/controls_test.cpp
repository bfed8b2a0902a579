// The level's on-screen controls driven from the keyboard, as a player without a touch
// screen drives: each key holds or presses its control, and the control calls the driving
// input, the camera switcher or the help overlay.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "machine/input_system.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/vehicle_controller.h"
#include "platform/render/camera.h"
#include "platform/render/camera_switcher.h"
#include "platform/ui/hold_button.h"
#include "platform/ui/steering_wheel.h"
#include "platform/ui/ui_image.h"
#include "shipped_world.h"

namespace gw::test {
namespace {

class ControlsTest : public ::testing::Test {
  protected:
    // The level with its fade-in over and the driving input in its on-screen mode.
    void Begin(int controlType = 0) {
        world.prefs.SetInt("ControlType", controlType);
        world.prefs.SetInt("HelpSeen", 3);  // a player back again: no help over the controls
        world.LoadLevel(0);
        world.StepSeconds(2);
        input = world.Object("GameControl").GetComponent<InputSystem>();
        ASSERT_NE(input, nullptr);
        ASSERT_EQ(input->controllType, InputType::Mobile);
    }
    // Holds the key for some frames and lets it go; what was seen while it was held.
    template <class Probe>
    auto WhileHeld(KeyCode key, int frames, Probe probe) {
        world.Key(key, true);
        world.StepFrames(frames);
        auto seen = probe();
        world.Key(key, false);
        world.StepFrames(2);
        return seen;
    }
    bool Held(const std::string& control) {
        return world.Object("Canvas/Controls/" + control).GetComponent<HoldButton>()->isHeld();
    }

    ShippedWorld world;
    InputSystem* input = nullptr;
};

TEST_F(ControlsTest, PedalKeysHoldThePedalsAndTheMachineGetsTheirValues) {
    Begin();
    auto* drive = world.Machine().GetComponent<VehicleController>();
    ASSERT_NE(drive, nullptr);
    for (KeyCode gas : {KeyCode::UpArrow, KeyCode::W}) {
        SCOPED_TRACE(std::string(KeyCodeName(gas)));
        EXPECT_TRUE(WhileHeld(gas, 5, [&] { return Held("Throttle"); }));
        EXPECT_EQ(WhileHeld(gas, 5, [&] { return drive->throttle(); }), 1.0f);
        EXPECT_EQ(input->motorInput, 0.0f) << "the pedal was let go";
    }
    for (KeyCode brake : {KeyCode::DownArrow, KeyCode::S}) {
        SCOPED_TRACE(std::string(KeyCodeName(brake)));
        EXPECT_TRUE(WhileHeld(brake, 5, [&] { return drive->handBrake(); }));
        EXPECT_FALSE(input->handBrake);
    }
}

// The keys drive whichever panel shows: with the arm panel over the pedals, W, S, R and H
// still reach the machine.
TEST_F(ControlsTest, DrivingKeysActWithTheArmPanelShownAsWithThePedals) {
    for (const bool armPanel : {false, true}) {
        SCOPED_TRACE(armPanel ? "arm panel shown" : "pedals shown");
        Begin();
        if (armPanel) WhileHeld(KeyCode::Tab, 1, [] { return 0; });
        ASSERT_EQ(world.Active("Canvas/Controls/Machine/ArmPanel"), armPanel);
        ASSERT_EQ(world.Active("Canvas/Controls/Throttle"), !armPanel);
        auto* drive = world.Machine().GetComponent<VehicleController>();
        EXPECT_EQ(WhileHeld(KeyCode::W, 5, [&] { return drive->throttle(); }), 1.0f);
        EXPECT_EQ(input->motorInput, 0.0f) << "the gas was let go";
        EXPECT_TRUE(WhileHeld(KeyCode::S, 5, [&] { return drive->handBrake(); }));
        WhileHeld(KeyCode::R, 1, [] { return 0; });
        EXPECT_TRUE(input->reversing);
        auto* horn = world.Object("GameControl").GetComponent<AudioSource>();
        EXPECT_EQ(
            WhileHeld(KeyCode::H, 5, [&] { return horn->isPlaying() ? horn->clip.name : ""; }),
            "horn0");
    }
}

TEST_F(ControlsTest, ReverseKeyTogglesReverseAndItsPictureAndGasThenPullsBackwards) {
    Begin();
    const UiImage* picture = world.Object("Canvas/Controls/Reverse").GetComponent<UiImage>();
    EXPECT_EQ(picture->sprite.name, "reverse_off");
    WhileHeld(KeyCode::R, 1, [] { return 0; });
    EXPECT_TRUE(input->reversing);
    EXPECT_EQ(picture->sprite.name, "reverse_on");
    EXPECT_EQ(WhileHeld(KeyCode::W, 5, [&] { return input->motorInput; }), -1.0f);
    WhileHeld(KeyCode::R, 1, [] { return 0; });
    EXPECT_FALSE(input->reversing);
    EXPECT_EQ(picture->sprite.name, "reverse_off");
}

TEST_F(ControlsTest, HornKeySoundsTheHornWhileHeldAndTheAirBrakeOnRelease) {
    Begin();
    const auto* sound = world.Object("GameControl").GetComponent<AudioSource>();
    ASSERT_NE(sound, nullptr);
    const std::string held =
        WhileHeld(KeyCode::H, 5, [&] { return sound->isPlaying() ? sound->clip.name : ""; });
    EXPECT_EQ(held, "horn0") << "the horn chosen for vehicle 0 on a fresh store";
    EXPECT_EQ(sound->clip.name, "airbrake");
    EXPECT_TRUE(sound->isPlaying());
}

// C goes round the cameras from the Camera button while the on-screen controls are up, and
// from the driving input's own keyboard path when the desktop mode has them hidden: the
// switcher sits on the input's object, where the input finds it.
TEST_F(ControlsTest, CameraKeyGoesRoundTheCamerasInBothInputPaths) {
    for (InputType mode : {InputType::Mobile, InputType::Keyboard}) {
        SCOPED_TRACE(mode == InputType::Mobile ? "mobile" : "keyboard");
        ShippedWorld fresh;
        fresh.LoadLevel(0);
        fresh.StepSeconds(2);
        auto* driving = fresh.Object("GameControl").GetComponent<InputSystem>();
        auto* cameras = fresh.Object("GameControl").GetComponent<CameraSwitcher>();
        ASSERT_NE(cameras, nullptr);
        ASSERT_EQ(driving->camManager.get(), cameras);
        ASSERT_EQ(cameras->cameras.size(), 4u);
        EXPECT_EQ(Camera::main(), cameras->cameras[0].get()) << "the follow camera leads";
        EXPECT_EQ(&cameras->cameras[3]->gameObject(), &fresh.Object("Camera-4-Orbit"))
            << "the orbit camera after the machine's three";
        if (mode == InputType::Keyboard) {
            driving->controllType = InputType::Keyboard;
            fresh.Object("Canvas/Controls").SetActive(false);
        }
        for (int expected : {1, 2, 3, 0}) {
            fresh.Key(KeyCode::C, true);
            fresh.StepFrames(1);
            fresh.Key(KeyCode::C, false);
            fresh.StepFrames(1);
            EXPECT_EQ(cameras->currentCamera(), expected);
            for (int i = 0; i < 4; ++i) EXPECT_EQ(cameras->cameras[i]->enabled(), i == expected);
        }
    }
}

// Each layout shows exactly its own steering control, and the steering keys and the pad
// steer in every one of them.
TEST_F(ControlsTest, EachLayoutShowsItsOwnSteeringControlAndTheKeysSteerInAll) {
    for (const ControlLayoutCase& c : kControlLayouts) {
        SCOPED_TRACE("ControlType " + std::to_string(c.controlType));
        ShippedWorld fresh;
        fresh.prefs.SetInt("ControlType", c.controlType);
        fresh.LoadLevel(0);
        fresh.StepSeconds(2);
        EXPECT_EQ(fresh.Active("Canvas/Controls/SteeringWheel"), c.wheel);
        EXPECT_EQ(fresh.Active("Canvas/Controls/Arrows"), c.arrows);
        auto* driving = fresh.Object("GameControl").GetComponent<InputSystem>();
        for (KeyCode key : {KeyCode::D, KeyCode::LeftArrow}) {
            SCOPED_TRACE(std::string(KeyCodeName(key)));
            const float side = key == KeyCode::D ? 1.0f : -1.0f;
            fresh.Key(key, true);
            fresh.StepFrames(30);
            EXPECT_GT(driving->steerInput * side, 0.9f);
            fresh.Key(key, false);
            fresh.StepSeconds(1);
        }
        if (c.arrows) continue;  // there the pad steers with its D-pad, which presses the arrows
        fresh.engine.input().SetAnalogAxis("Horizontal", 0.6f);
        fresh.StepFrames(30);
        EXPECT_NEAR(driving->steerInput, 0.6f, 0.05f)
            << "the stick turns the wheel or beats the tilt";
    }
}

// The arrows are the steering of layout 1: a finger on one holds it.
TEST_F(ControlsTest, AFingerOnAnArrowSteersInTheArrowLayout) {
    Begin(/*controlType=*/1);
    const glm::vec2 finger = world.ScreenCentreOf("Canvas/Controls/Arrows/Right");
    world.engine.input().TouchDown(0, finger);
    world.StepFrames(30);
    EXPECT_GT(input->steerInput, 0.99f);
    world.engine.input().TouchUp(0, finger);
    world.StepFrames(2);
    EXPECT_EQ(input->steerInput, 0.0f);
}

// F1 opens and closes the help overlay in every state of a level, also once the fourth hit
// has taken the manager away.
TEST_F(ControlsTest, HelpKeyOpensAndClosesTheHelpOverlayInEveryState) {
    struct Case {
        const char* state;
        int level;
        std::function<void(ShippedWorld&)> reach;
    };
    const auto press = [](ShippedWorld& w, KeyCode key) {
        w.Key(key, true);
        w.StepFrames(1);
        w.Key(key, false);
        w.StepFrames(1);
    };
    const Case cases[] = {
        {"running", 4, [](ShippedWorld&) {}},
        {"paused", 4, [&](ShippedWorld& w) { press(w, KeyCode::Escape); }},
        {"finished", 4,
         [](ShippedWorld& w) {
             w.TeleportTo(w.Machine(), LevelPath(4) + "/ParkingPlace/Spot");
             w.StepSeconds(4.5);
         }},
        {"failed by hits", 4,
         [](ShippedWorld& w) {
             for (int cone = 1; cone <= 4; ++cone) {
                 w.TeleportTo(w.Machine(), LevelPath(4) + "/Obstacles/Cone" + std::to_string(cone));
                 w.StepSeconds(0.5);
             }
         }},
        {"failed by the clock", 15, [](ShippedWorld& w) { w.StepSeconds(50); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        ShippedWorld fresh;
        fresh.LoadLevel(c.level);
        fresh.StepSeconds(2);
        c.reach(fresh);
        const bool ended = fresh.Active("Canvas/FinishMenu") || fresh.Active("Canvas/FailedMenu");
        EXPECT_EQ(ended, std::string(c.state).starts_with("f"));
        for (bool open : {true, false, true, false}) {
            press(fresh, KeyCode::F1);
            EXPECT_EQ(fresh.Active("Canvas/Help"), open);
        }
    }
}

TEST_F(ControlsTest, ArrowLayoutSteersAStepEveryFrameTheArrowIsHeld) {
    Begin(/*controlType=*/1);
    EXPECT_FALSE(world.Active("Canvas/Controls/SteeringWheel"));
    struct Case {
        KeyCode key;
        const char* control;
        float side;
    };
    for (const Case& c :
         {Case{KeyCode::RightArrow, "Arrows/Right", 1}, Case{KeyCode::D, "Arrows/Right", 1},
          Case{KeyCode::LeftArrow, "Arrows/Left", -1}, Case{KeyCode::A, "Arrows/Left", -1}}) {
        SCOPED_TRACE(std::string(KeyCodeName(c.key)));
        const float early = WhileHeld(c.key, 2, [&] { return input->steerInput; });
        EXPECT_GT(early * c.side, 0.2f) << "more than the one step of a press";
        EXPECT_LT(early * c.side, 0.9f) << "eased, not thrown to the side";
        const float late = WhileHeld(c.key, 30, [&] { return input->steerInput; });
        EXPECT_GT(late * c.side, 0.99f);
        EXPECT_EQ(input->steerInput, 0.0f) << "let go";
        EXPECT_FALSE(Held(c.control));
    }
}

TEST_F(ControlsTest, ArrowLayoutDrivesTheMachineRoundABend) {
    Begin(/*controlType=*/1);
    const glm::vec3 start = world.Machine().transform().forward();
    world.Key(KeyCode::W, true);
    world.Key(KeyCode::D, true);
    world.StepSeconds(2.5);
    const glm::vec3 heading = world.Machine().transform().forward();
    // Turning right from +Z swings the heading toward +X.
    EXPECT_GT(heading.x, 0.3f);
    EXPECT_LT(glm::dot(heading, start), 0.95f);
}

TEST_F(ControlsTest, WheelLayoutTurnsTheWheelFromTheSteeringKeysAndTheMachineFollows) {
    Begin(/*controlType=*/0);
    ASSERT_TRUE(world.Active("Canvas/Controls/SteeringWheel"));
    const auto* wheel = world.Object("Canvas/Controls/SteeringWheel").GetComponent<SteeringWheel>();
    for (KeyCode key : {KeyCode::D, KeyCode::RightArrow, KeyCode::A, KeyCode::LeftArrow}) {
        SCOPED_TRACE(std::string(KeyCodeName(key)));
        const float side = key == KeyCode::D || key == KeyCode::RightArrow ? 1.0f : -1.0f;
        const float steer = WhileHeld(key, 25, [&] { return input->steerInput; });
        EXPECT_GT(steer * side, 0.9f);
        world.StepSeconds(1);  // the wheel springs back
        EXPECT_NEAR(wheel->value(), 0.0f, 1e-3f);
    }
    world.Key(KeyCode::W, true);
    world.Key(KeyCode::A, true);
    world.StepSeconds(2.5);
    EXPECT_LT(world.Machine().transform().forward().x, -0.3f) << "turned left";
}

// A player's drive, judged by eye: creep up on the place at walking pace, brake on it, hold.
TEST_F(ControlsTest, GasAndThenTheBrakeParkTheMachineInTheFirstPlace) {
    Begin();
    const auto* drive = world.Machine().GetComponent<VehicleController>();
    const float spotZ = world.Object(LevelPath(0) + "/ParkingPlace/Spot").transform().position().z;
    for (int frame = 0; frame < 3000 && world.Machine().transform().position().z < spotZ - 0.3f;
         ++frame) {
        world.Key(KeyCode::W, drive->speed() < 2.0f);
        world.StepFrames(1);
    }
    world.Key(KeyCode::W, false);
    world.Key(KeyCode::S, true);
    world.StepSeconds(6);
    EXPECT_TRUE(world.Active("Canvas/FinishMenu")) << world.Machine().transform().position().z;
    EXPECT_EQ(world.prefs.GetInt("Star0"), 3);
}

}  // namespace
}  // namespace gw::test
