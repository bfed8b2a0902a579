/*
 * Drives InputSystem through whole frames of a loaded scene and checks what reaches the vehicle
 * model's throttle, steering and hand brake. The component starts in keyboard mode and turns to
 * mobile mode during its first frame, so the order of setting preferences, loading, pressing keys
 * and stepping decides which path a test exercises. A saved preference picks the layout at
 * creation, and the wheel, the tilt or calls to Steer then supply the steering. A second fixture
 * loads a machine with a horn and a camera switcher to test the keys that work them.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "machine/input_system.h"
#include "platform/audio/audio_source.h"
#include "platform/core/registry.h"
#include "platform/prefs/memory_prefs.h"
#include "platform/render/camera.h"
#include "support/test_world.h"

namespace gw::test {
namespace {

// A level with the driving input, its two layout objects (both shown, unlike any layout),
// the reverse button's image, a steering wheel and the machine's driving model.
std::string LevelScene(const std::string& inputFields, bool withVehicle = true) {
    std::string scene = R"({"objects": [
        {"name": "Machine", "components": [{"type": "InputSystem", "fields": {
            "sWheel": "Canvas/Wheel", "arrowKeys": "Canvas/Arrows",
            "reverseImage": "Canvas/Reverse",
            "reverseOffSprite": "sprite:reverse_off", "reverseOnSprite": "sprite:reverse_on")";
    // inputFields holds bare name and value pairs. The joining comma is added only when there are
    // some, since a trailing comma is not valid JSON.
    if (!inputFields.empty()) scene += ", " + inputFields;
    scene += R"(}}]},
        {"name": "Canvas", "children": [
            {"name": "Wheel", "components": [{"type": "SteeringWheel"}]},
            {"name": "Arrows"},
            {"name": "Reverse", "components": [{"type": "Image"}]}]})";
    if (withVehicle)
        scene += R"(, {"name": "Vehicle", "components": [{"type": "VehicleController"}]})";
    return scene + "]}";
}

// The machine of a level as shipped: the driving input beside its horn and camera switcher,
// with the driving model named so the keyboard path drives the first frame.
constexpr const char* kMachineWithHornAndCameras = R"({"objects": [
    {"name": "Machine", "components": [
        {"type": "InputSystem", "fields": {"controller": "Vehicle"}},
        {"type": "AudioSource"},
        {"type": "Horn", "fields": {"hornClips": ["clip:horn0", "clip:horn1"],
                                    "airBrakeClip": "clip:airbrake"}},
        {"type": "CameraSwitcher", "fields": {"cameras": ["Cam0", "Cam1"]}}]},
    {"name": "Cam0", "components": [{"type": "Camera"}]},
    {"name": "Cam1", "components": [{"type": "Camera"}]},
    {"name": "Vehicle", "components": [{"type": "VehicleController"}]}]})";

class InputSystemTest : public ::testing::Test {
  protected:
    // The scene refers to these sprites by name, so they are written before a test loads it.
    InputSystemTest() {
        world.assets.Write("sprites/reverse_off.json", R"({"shape": "arrow-up"})");
        world.assets.Write("sprites/reverse_on.json", R"({"shape": "arrow-down"})");
    }
    // A failed ASSERT in here returns from this helper only; the calling test would run on.
    void Open(const std::string& inputFields = "", bool withVehicle = true) {
        ASSERT_TRUE(world.Load(LevelScene(inputFields, withVehicle)));
    }
    // Opens the level and runs its first frame: from then on the input is in mobile mode.
    void OpenRunning(const std::string& inputFields = "") {
        Open(inputFields);
        world.Step();
    }
    InputSystem& input() { return *world.Object("Machine").GetComponent<InputSystem>(); }
    VehicleController& vehicle() {
        return *world.Object("Vehicle").GetComponent<VehicleController>();
    }
    // Gives the name without the "sprite:" prefix used in the scene, such as reverse_on.
    std::string reverseSprite() {
        return world.Object("Canvas/Reverse").GetComponent<UiImage>()->sprite.name;
    }
    Input& keys() { return world.engine.input(); }

    // Declared before world, which is given its address: members are built in this order and
    // destroyed in reverse, so the store outlives the world.
    MemoryPrefs prefs;
    TestWorld world{&prefs, true};
};

TEST_F(InputSystemTest, EveryFieldAndOperationIsRegisteredUnderItsName) {
    const TypeInfo* type = Registry::Find("InputSystem");
    ASSERT_NE(type, nullptr);
    // Scenes set fields by these strings, as tests below do with controller and accelSmooth, so a
    // renamed entry would no longer match the scene data.
    for (const char* field :
         {"controllType",  "controller",   "motorInput",       "steerInput",       "handBrake",
          "reversing",     "reverseImage", "reverseOffSprite", "reverseOnSprite",  "steeringWheel",
          "sWheelControl", "sWheel",       "arrowKeys",        "accelSensibility", "accelSmooth",
          "curAc",         "GetAxisH",     "accelInput",       "hornComponent",    "camManager"}) {
        EXPECT_NE(type->FindField(field), nullptr) << field;
    }
    for (const char* op :
         {"Throttle", "ThrottleRelease", "Steer", "SteerRelease", "Brake", "ToggleReversing"}) {
        EXPECT_NE(type->FindOp(op), nullptr) << op;
    }
}

TEST_F(InputSystemTest, DefaultsAsAFreshComponentHasThem) {
    // No frame is run here: the first one would already find the model and change the control type
    // to Mobile.
    Open();
    const InputSystem& in = input();
    EXPECT_EQ(in.controllType, InputType::Keyboard);
    EXPECT_FALSE(in.controller);
    EXPECT_EQ(in.accelSensibility, 10);
    EXPECT_EQ(in.accelSmooth, 0.5f);
    EXPECT_EQ(in.curAc, glm::vec3(0));
    EXPECT_FALSE(in.reversing);
    EXPECT_FALSE(in.handBrake);
}

TEST_F(InputSystemTest, TheControlTypeChoosesTheLayoutAtCreation) {
    struct Case {
        std::optional<int> controlType;  // absent reads 0
        bool wheelShown, arrowsShown, wheelSteers, tiltSteers;
    };
    // Both objects start shown, so a layout hides what it does not use: 0 hides the arrows, 1 the
    // wheel, 3 both. The values 2 and -1 match no layout and leave both objects shown, with
    // neither wheel nor tilt steering.
    const Case cases[] = {{std::nullopt, true, false, true, false},
                          {0, true, false, true, false},
                          {1, false, true, false, false},
                          {3, false, false, false, true},
                          {2, true, true, false, false},
                          {-1, true, true, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE("ControlType " + (c.controlType ? std::to_string(*c.controlType) : "absent"));
        // The layout is chosen at creation, so each case needs its own store, filled before its
        // world loads.
        MemoryPrefs store;
        if (c.controlType) store.SetInt("ControlType", *c.controlType);
        TestWorld level(&store, true);
        level.assets.Write("sprites/reverse_off.json", "{}");
        level.assets.Write("sprites/reverse_on.json", "{}");
        ASSERT_TRUE(level.Load(LevelScene("")));
        level.Step();
        const InputSystem& in = *level.Object("Machine").GetComponent<InputSystem>();
        EXPECT_EQ(level.Object("Canvas/Wheel").activeSelf(), c.wheelShown);
        EXPECT_EQ(level.Object("Canvas/Arrows").activeSelf(), c.arrowsShown);
        EXPECT_EQ(in.sWheelControl, c.wheelSteers);
        EXPECT_EQ(in.accelInput, c.tiltSteers);
    }
}

TEST_F(InputSystemTest, TheFirstFramePassesNothingThenTheModelIsFoundAndTheModeIsMobile) {
    Open();
    // Sets motorInput to 1 before any frame. The first frame has no model to give it to but keeps
    // the value, so the second frame delivers it.
    input().Throttle();
    world.Step();
    EXPECT_EQ(vehicle().throttle(), 0);  // no model yet during the first frame's step
    EXPECT_EQ(input().controller.get(), &vehicle());
    EXPECT_EQ(input().controllType, InputType::Mobile);
    world.Step();
    EXPECT_EQ(vehicle().throttle(), 1);
    // The last values are passed again every frame.
    vehicle().Move(0, 0, true);
    // The stored throttle of 1 and the released brake must overwrite what the direct Move call
    // just set.
    world.Step();
    EXPECT_EQ(vehicle().throttle(), 1);
    EXPECT_FALSE(vehicle().handBrake());
}

TEST_F(InputSystemTest, WithoutADrivingModelNothingIsPassedAndTheOperationsStillWork) {
    Open("", false);
    world.Step(3);
    EXPECT_FALSE(input().controller);
    EXPECT_EQ(input().controllType, InputType::Mobile);
    input().Throttle();
    input().Brake(true);
    input().Steer(true);
    world.Step();
    EXPECT_EQ(input().motorInput, 1);
    EXPECT_TRUE(input().handBrake);
    // One Steer call at a frame time of 0.02 s covers 10 * 0.02 = 0.2 of the way from 0 to 1, and
    // the frame after it leaves that value alone.
    EXPECT_NEAR(input().steerInput, 0.2f, 1e-6);
}

// With the model named in the scene the keyboard path drives the first frame only.
TEST_F(InputSystemTest, TheKeyboardPathDrivesTheFirstFrameOfASceneWithItsModelSet) {
    struct Case {
        const char* name;
        KeyCode key;
        bool reversing;
        float motor, steer;
        bool brake;
    };
    // Each row holds one key during the first frame. The down key gives the hand brake and a
    // throttle of 0, so driving backwards takes the up key with reversing set, which yields -1.
    const Case cases[] = {{"up", KeyCode::UpArrow, false, 1, 0, false},
                          {"up in reverse", KeyCode::UpArrow, true, -1, 0, false},
                          {"down brakes, never drives back", KeyCode::DownArrow, false, 0, 0, true},
                          {"space", KeyCode::Space, false, 0, 0, true},
                          {"right", KeyCode::RightArrow, false, 0, 1, false},
                          {"left", KeyCode::A, false, 0, -1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MemoryPrefs store;
        TestWorld level(&store, true);
        level.assets.Write("sprites/reverse_off.json", "{}");
        level.assets.Write("sprites/reverse_on.json", "{}");
        // Reverse is set in the scene rather than by ToggleReversing, so it is in place before the
        // one frame that reads the keys.
        ASSERT_TRUE(level.Load(LevelScene(std::string(R"("controller": "Vehicle", "reversing": )") +
                                          (c.reversing ? "true" : "false"))));
        level.engine.input().SetKeyState(c.key, true);
        level.Step();
        const auto& model = *level.Object("Vehicle").GetComponent<VehicleController>();
        EXPECT_EQ(model.throttle(), c.motor);
        EXPECT_EQ(model.steering(), c.steer);
        EXPECT_EQ(model.handBrake(), c.brake);
    }
}

TEST_F(InputSystemTest, AfterTheFirstFrameTheKeysNoLongerDrive) {
    Open(R"("controller": "Vehicle")");
    keys().SetKeyState(KeyCode::UpArrow, true);
    world.Step();
    ASSERT_EQ(vehicle().throttle(), 1);
    // The throttle stays 1 below because the stored motorInput is passed again, not because a key
    // is held. Space, R and the axis would each change a checked value if the keyboard were still
    // read.
    keys().SetKeyState(KeyCode::UpArrow, false);
    keys().SetKeyState(KeyCode::Space, true);
    keys().SetKeyState(KeyCode::R, true);
    keys().SetAnalogAxis("Horizontal", -1);
    world.Step();
    EXPECT_EQ(vehicle().throttle(), 1);
    EXPECT_FALSE(vehicle().handBrake());
    EXPECT_FALSE(input().reversing);
    EXPECT_EQ(vehicle().steering(), 0);
}

TEST_F(InputSystemTest, RInTheKeyboardFrameFlipsReverseAndItsImage) {
    Open(R"("controller": "Vehicle")");
    keys().SetKeyState(KeyCode::R, true);
    keys().SetKeyState(KeyCode::UpArrow, true);
    // A half-way axis value, where the arrow keys give a full 1, shows that the amount is passed
    // on unscaled.
    keys().SetAnalogAxis("Horizontal", 0.5f);
    world.Step();
    EXPECT_TRUE(input().reversing);
    EXPECT_EQ(reverseSprite(), "reverse_on");
    // The throttle was read before the flip in the same step.
    EXPECT_EQ(vehicle().throttle(), 1);
    EXPECT_EQ(vehicle().steering(), 0.5f);
}

TEST_F(InputSystemTest, ThrottleFollowsReverseOnlyWhenPressedAgain) {
    OpenRunning();
    input().ToggleReversing();
    EXPECT_TRUE(input().reversing);
    EXPECT_EQ(reverseSprite(), "reverse_on");
    // Throttle reads the reverse flag at the moment of the call and stores -1 or 1.
    input().Throttle();
    EXPECT_EQ(input().motorInput, -1);
    input().ToggleReversing();
    EXPECT_EQ(reverseSprite(), "reverse_off");
    EXPECT_EQ(input().motorInput, -1);  // the held pedal keeps its sign
    input().Throttle();
    EXPECT_EQ(input().motorInput, 1);
    world.Step();
    EXPECT_EQ(vehicle().throttle(), 1);
}

TEST_F(InputSystemTest, ReverseWithoutAnImageStillFlips) {
    // LevelScene already writes reverseImage, so this later entry has to win for the image to be
    // absent.
    Open(R"("reverseImage": null)");
    world.Step();
    input().ToggleReversing();
    EXPECT_TRUE(input().reversing);
}

TEST_F(InputSystemTest, ReleasesClearOnlyInMobileMode) {
    Open();
    input().Throttle();
    input().steerInput = 0.6f;
    // No frame has run yet, so the input is still in keyboard mode: both releases are ignored and
    // the values stay.
    input().ThrottleRelease();
    input().SteerRelease();
    EXPECT_EQ(input().motorInput, 1);
    EXPECT_EQ(input().steerInput, 0.6f);

    world.Step();
    ASSERT_EQ(input().controllType, InputType::Mobile);
    input().steerInput = 0.6f;
    input().ThrottleRelease();
    input().SteerRelease();
    EXPECT_EQ(input().motorInput, 0);
    EXPECT_EQ(input().steerInput, 0);
}

TEST_F(InputSystemTest, BrakeSetsTheHandBrake) {
    OpenRunning();
    input().Brake(true);
    world.Step();
    EXPECT_TRUE(vehicle().handBrake());
    input().Brake(false);
    world.Step();
    EXPECT_FALSE(vehicle().handBrake());
}

TEST_F(InputSystemTest, SteerEasesTenTimesTheFrameTimeTowardTheSide) {
    struct Case {
        float from;
        bool right;
        double frameTime;
        float expected;
    };
    // Steer covers the fraction 10 * frame time of the distance left, at most all of it. From 0.5
    // to the right at 0.02 s: 0.5 + 0.2 * (1 - 0.5) = 0.6. At 0.1 s the fraction is 1, and at 0.25
    // s it would be 2.5, so both land on the side itself.
    const Case cases[] = {{0, true, 0.02, 0.2f},    {0, false, 0.02, -0.2f},
                          {0.5f, true, 0.02, 0.6f}, {0, true, 0.1, 1.0f},
                          {-0.3f, true, 0.1, 1.0f}, {0.7f, false, 0.25, -1.0f}};
    Open();
    for (const Case& c : cases) {
        SCOPED_TRACE("from " + std::to_string(c.from) + " at " + std::to_string(c.frameTime));
        // Steer is called between frames and works with the frame time of the last step, so the
        // step comes first. steerInput is set after it so that the frame cannot alter the starting
        // value.
        world.Step(1, c.frameTime);
        input().steerInput = c.from;
        input().Steer(c.right);
        if (c.frameTime >= 0.1) {
            EXPECT_EQ(input().steerInput, c.expected);  // exactly the side, no overshoot
        } else {
            EXPECT_NEAR(input().steerInput, c.expected, 1e-6);
        }
    }
}

TEST_F(InputSystemTest, TiltMovesFourPercentAFrameAndASteadyTenthOfGravitySteersFully) {
    // Must come before Open, because the control type is read at creation.
    prefs.SetInt("ControlType", 3);
    Open();
    keys().SetAcceleration({0.1f, -1.0f, 0.5f});
    world.Step();  // creation: the model is found at the end of this frame
    // The first frame does not smooth yet, so this is a single step: 0.02 / 0.5 = 0.04 of the way
    // from 0, which makes x 0.1 * 0.04 = 0.004. Multiplied by the accelSensibility of 10, that
    // steers 0.04.
    world.Step();
    EXPECT_NEAR(input().curAc.x, 0.004f, 1e-7);
    EXPECT_NEAR(input().curAc.y, -0.04f, 1e-7);
    EXPECT_NEAR(input().curAc.z, 0.02f, 1e-7);
    EXPECT_NEAR(input().steerInput, 0.04f, 1e-6);
    EXPECT_EQ(input().GetAxisH, input().steerInput);
    // Each frame leaves 0.96 of the gap, so after 600 frames practically nothing of it remains,
    // and 0.1 * 10 gives full steering.
    world.Step(600);
    EXPECT_NEAR(input().steerInput, 1.0f, 1e-5);
    EXPECT_LE(input().steerInput, 1.0f);
    EXPECT_NEAR(vehicle().steering(), 1.0f, 1e-5);
}

TEST_F(InputSystemTest, TiltSteeringIsClampedAndOnlySidewaysTiltSteers) {
    prefs.SetInt("ControlType", 3);
    Open(R"("accelSmooth": 0)");  // no smoothing: a zero time must not divide by zero
    // Gravity straight down has no x part, so the steering must stay at exactly 0.
    keys().SetAcceleration({0.0f, -1.0f, 0.0f});
    world.Step(2);
    EXPECT_EQ(input().steerInput, 0);
    keys().SetAcceleration({-0.5f, 0.0f, 0.0f});
    world.Step();
    // With accelSmooth 0, curAc takes over the whole reading in one frame; -0.5 * 10 = -5 is then
    // clamped to -1.
    EXPECT_EQ(input().curAc.x, -0.5f);
    EXPECT_EQ(input().steerInput, -1);
}

TEST_F(InputSystemTest, TheWheelBeatsTilt) {
    prefs.SetInt("ControlType", 3);
    // ControlType 3 turns tilt on, and sWheelControl turns the wheel on beside it, so the two
    // compete for steerInput.
    Open(R"("steeringWheel": "Canvas/Wheel", "sWheelControl": true)");
    keys().SetAcceleration({0.1f, 0.0f, 0.0f});
    auto& wheel = *world.Object("Canvas/Wheel").GetComponent<SteeringWheel>();
    PointerEvent finger;
    // The centre of this square is (100, 100), the point the finger turns around. With y pointing
    // up, (100, 0) is 6 o'clock.
    finger.rect = Rect{{0, 0}, {200, 200}};
    finger.position = {200, 100};  // 3 o'clock
    wheel.OnPointerDown(finger);
    finger.position = {100, 0};  // a quarter turn clockwise: to the right
    wheel.OnPointerDrag(finger);
    ASSERT_NEAR(wheel.value(), 0.45f, 1e-5);
    // One creation frame and four tilt frames: tilt alone would have reached 1 - 0.96 * 0.96 *
    // 0.96 * 0.96, about 0.15, so a steering of 0.45 has to come from the wheel.
    world.Step(5);
    EXPECT_NEAR(input().steerInput, 0.45f, 1e-5);
    EXPECT_GT(input().GetAxisH, 0);  // tilt was read, then overridden
    EXPECT_NEAR(vehicle().steering(), 0.45f, 1e-5);
}

TEST_F(InputSystemTest, WheelSteeringWithoutAWheelLeavesTheSteeringAsItIs) {
    OpenRunning();  // ControlType 0: the wheel layout, but no wheel named
    ASSERT_TRUE(input().sWheelControl);
    input().steerInput = 0.3f;
    world.Step();
    EXPECT_EQ(input().steerInput, 0.3f);
    EXPECT_EQ(vehicle().steering(), 0.3f);
}

// Tests the keys of a machine with a horn and cameras. SetUp loads the scene but runs no frame,
// because the first frame is the one that reads the keyboard, and a test needs to set its keys
// before it.
class MachineKeysTest : public InputSystemTest {
  protected:
    void SetUp() override { ASSERT_TRUE(world.Load(kMachineWithHornAndCameras)); }
    // Press and let go before the frame: the frame reads the key down and up, not held.
    void Tap(KeyCode key) {
        keys().SetKeyState(key, true);
        keys().SetKeyState(key, false);
    }
    AudioSource& horn() { return *world.Object("Machine").GetComponent<AudioSource>(); }
    CameraSwitcher& cameras() { return *world.Object("Machine").GetComponent<CameraSwitcher>(); }
};

TEST_F(MachineKeysTest, CreationFindsTheHornAndTheSwitcherOnItsObject) {
    world.Step();
    EXPECT_EQ(input().hornComponent.get(), world.Object("Machine").GetComponent<Horn>());
    EXPECT_EQ(input().camManager.get(), &cameras());
}

TEST_F(MachineKeysTest, HoldingHSoundsTheChosenHorn) {
    // The two values chain: TruckID 2 leads to the entry 2HornID, whose value 1 picks the second
    // clip, horn1.
    prefs.SetInt("TruckID", 2);
    prefs.SetInt("2HornID", 1);
    keys().SetKeyState(KeyCode::H, true);
    world.Step();
    EXPECT_TRUE(horn().isPlaying());
    EXPECT_EQ(horn().clip.name, "horn1");
}

TEST_F(MachineKeysTest, ReleasingHOrTheHandBrakeSoundsTheAirBrake) {
    // Each key gets its own level, since a level reads the keyboard in its first frame only. Down
    // and up are both set before that frame, so it still sees the release.
    for (KeyCode key : {KeyCode::H, KeyCode::Space}) {
        SCOPED_TRACE(KeyCodeName(key));
        MemoryPrefs store;
        TestWorld level(&store, true);
        ASSERT_TRUE(level.Load(kMachineWithHornAndCameras));
        level.engine.input().SetKeyState(key, true);
        level.engine.input().SetKeyState(key, false);
        level.Step();
        const auto& source = *level.Object("Machine").GetComponent<AudioSource>();
        EXPECT_EQ(source.clip.name, "airbrake");
        EXPECT_TRUE(source.isPlaying());
    }
}

TEST_F(MachineKeysTest, CChangesToTheNextCamera) {
    ASSERT_EQ(cameras().currentCamera(), 0);
    Tap(KeyCode::C);
    world.Step();
    // The change has to switch the old camera off as well as the new one on, or both would stay
    // enabled.
    EXPECT_EQ(cameras().currentCamera(), 1);
    EXPECT_TRUE(world.Object("Cam1").GetComponent<Camera>()->enabled());
    EXPECT_FALSE(world.Object("Cam0").GetComponent<Camera>()->enabled());
}

TEST_F(MachineKeysTest, InMobileModeTheHornAndCameraKeysDoNothing) {
    // This frame uses up the keyboard mode, so the keys set after it must have no effect.
    world.Step();
    ASSERT_EQ(input().controllType, InputType::Mobile);
    keys().SetKeyState(KeyCode::H, true);
    Tap(KeyCode::C);
    world.Step();
    EXPECT_FALSE(horn().isPlaying());
    EXPECT_EQ(cameras().currentCamera(), 0);
}

// Without a horn or a switcher on the object the keys are simply ignored.
TEST_F(InputSystemTest, WithoutHornOrSwitcherTheirKeysDoNothing) {
    Open(R"("controller": "Vehicle")");
    keys().SetKeyState(KeyCode::H, true);
    keys().SetKeyState(KeyCode::C, true);
    // The up key proves that the keyboard path ran: without its throttle of 1, a frame that
    // ignored the keyboard altogether would pass too.
    keys().SetKeyState(KeyCode::UpArrow, true);
    world.Step();
    EXPECT_FALSE(input().hornComponent);
    EXPECT_FALSE(input().camManager);
    EXPECT_EQ(vehicle().throttle(), 1);
}

}  // namespace
}  // namespace gw::test
