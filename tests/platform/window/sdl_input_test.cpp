// SDL's devices as the engine reads them: the key table, positions, sticks, triggers and the
// accelerometer, through the pure mappings and through the feeder with hand-made events.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <string>

#include "platform/input/input.h"
#include "platform/window/sdl_input.h"
#include "platform/window/sdl_input_feeder.h"

namespace gw::test {
namespace {

// Sends the whole scancode range through the table and collects what comes out, so a KeyCode added
// without a scancode fails here by name. KeyFromScancode therefore has to accept numbers that SDL
// gives to no key.
TEST(SdlKeyTableTest, EveryKeyCodeIsReachableFromTheKeyboard) {
    std::set<KeyCode> reached;
    for (int code = 0; code < SDL_NUM_SCANCODES; ++code) {
        reached.insert(KeyFromScancode(static_cast<SDL_Scancode>(code)));
    }
    // The code numbered 0 is skipped. The loop relies on the codes running without gaps up to
    // kKeyCodeCount - 1.
    for (std::size_t i = 1; i < kKeyCodeCount; ++i) {
        const auto key = static_cast<KeyCode>(i);
        EXPECT_TRUE(reached.contains(key)) << KeyCodeName(key) << " has no scancode";
    }
}

// A table filled by counting up from the first digit would put 0 in the wrong place, hence the
// checks at both ends of the rows. Keypad Enter shares Return with the main key, and keys the
// engine has no use for give None.
TEST(SdlKeyTableTest, KeysWhoseScancodeOrderDiffersFromOursAndKeysLeftOut) {
    struct Case {
        SDL_Scancode scancode;
        KeyCode key;
    };
    // SDL numbers the digit row 1..9 then 0, and the keypad the same way.
    const Case cases[] = {
        {SDL_SCANCODE_0, KeyCode::Alpha0},
        {SDL_SCANCODE_1, KeyCode::Alpha1},
        {SDL_SCANCODE_9, KeyCode::Alpha9},
        {SDL_SCANCODE_KP_0, KeyCode::Keypad0},
        {SDL_SCANCODE_KP_1, KeyCode::Keypad1},
        {SDL_SCANCODE_KP_ENTER, KeyCode::Return},
        {SDL_SCANCODE_RCTRL, KeyCode::RightControl},
        {SDL_SCANCODE_RALT, KeyCode::RightAlt},
        {SDL_SCANCODE_UP, KeyCode::UpArrow},
        {SDL_SCANCODE_LEFT, KeyCode::LeftArrow},
        {SDL_SCANCODE_F12, KeyCode::F12},
        {SDL_SCANCODE_PRINTSCREEN, KeyCode::None},
        {SDL_SCANCODE_LGUI, KeyCode::None},
        {SDL_SCANCODE_UNKNOWN, KeyCode::None},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(KeyFromScancode(c.scancode), c.key) << SDL_GetScancodeName(c.scancode);
    }
}

TEST(SdlScreenTest, PositionsArePixelsFromTheBottomLeft) {
    struct Case {
        glm::ivec2 window, drawable;
        glm::vec2 point, expected;
    };
    // Points are scaled by drawable over window size, then y is turned over against the drawable
    // height. In the last case (100, 20) becomes (200, 40) in pixels, and 720 - 40 = 680.
    const Case cases[] = {
        {{1280, 720}, {1280, 720}, {0, 0}, {0, 720}},
        {{1280, 720}, {1280, 720}, {1280, 720}, {1280, 0}},
        {{1280, 720}, {1280, 720}, {100, 20}, {100, 700}},
        // A high-DPI window: twice the pixels of its points.
        {{640, 360}, {1280, 720}, {100, 20}, {200, 680}},
    };
    for (const Case& c : cases) {
        const ScreenMapping screen{c.window, c.drawable};
        const glm::vec2 got = screen.FromWindowPoint(c.point);
        EXPECT_FLOAT_EQ(got.x, c.expected.x);
        EXPECT_FLOAT_EQ(got.y, c.expected.y);
    }
    const ScreenMapping hiDpi{{640, 360}, {1280, 720}};
    // Finger events give a share of the window instead of points: 0.25 * 1280 = 320 across, and
    // 720 - 0.1 * 720 = 648 up.
    const glm::vec2 finger = hiDpi.FromWindowShare({0.25f, 0.1f});
    EXPECT_FLOAT_EQ(finger.x, 320.0f);
    EXPECT_FLOAT_EQ(finger.y, 648.0f);
}

// The expected values follow from the stick's length: what lies past 0.2 is spread over the
// remaining 0.8, and the result is capped at 1. A push of 0.6 gives (0.6 - 0.2) / 0.8 = 0.5. The
// diagonal (0.15, 0.15) is 0.2121 long, which gives 0.0152, or 0.0107 on each axis.
TEST(SdlStickTest, DeadZoneCentresSmallReadingsAndSpreadsTheRest) {
    struct Case {
        glm::vec2 stick, expected;
    };
    // A NaN reading has to come out centred, because it would otherwise spread through every sum
    // made with the axis.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] = {
        {{0.1f, 0.0f}, {0, 0}},
        {{0.2f, 0.0f}, {0, 0}},  // the edge of the dead zone still reads centred
        // Radial: a diagonal counts by its length, and starts from zero past the edge.
        {{0.14f, 0.14f}, {0, 0}},
        {{0.15f, 0.15f}, {0.0107233f, 0.0107233f}},
        {{0.6f, 0.0f}, {0.5f, 0}},
        {{-1.0f, 0.0f}, {-1, 0}},
        {{0.6f, 0.8f}, {0.6f, 0.8f}},                // full travel keeps its direction
        {{1.0f, 1.0f}, {0.70710677f, 0.70710677f}},  // a square gate's corner stays in reach
        {{nan, 0.0f}, {0, 0}},
    };
    for (const Case& c : cases) {
        const glm::vec2 got = ApplyDeadZone(c.stick);
        EXPECT_NEAR(got.x, c.expected.x, 1e-5f) << c.stick.x << "," << c.stick.y;
        EXPECT_NEAR(got.y, c.expected.y, 1e-5f) << c.stick.x << "," << c.stick.y;
    }
}

// The raw range is lopsided, from -32768 to 32767, yet both ends must read as full travel. SDL's
// vertical axis grows downward, so StickAxes turns its sign.
TEST(SdlStickTest, PushingTheStickUpIsPositiveVertical) {
    EXPECT_FLOAT_EQ(ControllerAxisValue(-32768), -1.0f);
    EXPECT_FLOAT_EQ(ControllerAxisValue(32767), 1.0f);
    const glm::vec2 up = StickAxes(0, -32768);
    EXPECT_FLOAT_EQ(up.x, 0.0f);
    EXPECT_FLOAT_EQ(up.y, 1.0f);
    const glm::vec2 right = StickAxes(32767, 0);
    EXPECT_FLOAT_EQ(right.x, 1.0f);
    EXPECT_FLOAT_EQ(right.y, 0.0f);
}

// Goes through both steps of the mapping: SDL's button to the engine's pad button, then that to
// its default key.
TEST(SdlPadTest, ButtonsAndTriggersPressTheDrivingKeys) {
    struct Case {
        SDL_GameControllerButton button;
        KeyCode key;
    };
    // B and Start share Escape, which the feeder test for a key held from two places relies on.
    const Case buttons[] = {
        {SDL_CONTROLLER_BUTTON_A, KeyCode::Space},
        {SDL_CONTROLLER_BUTTON_B, KeyCode::Escape},
        {SDL_CONTROLLER_BUTTON_X, KeyCode::R},
        {SDL_CONTROLLER_BUTTON_Y, KeyCode::C},
        {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, KeyCode::H},
        {SDL_CONTROLLER_BUTTON_START, KeyCode::Escape},
        {SDL_CONTROLLER_BUTTON_DPAD_UP, KeyCode::UpArrow},
        {SDL_CONTROLLER_BUTTON_DPAD_DOWN, KeyCode::DownArrow},
        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, KeyCode::LeftArrow},
        {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, KeyCode::RightArrow},
        {SDL_CONTROLLER_BUTTON_BACK, KeyCode::Tab},
        {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, KeyCode::RightShift},
        {SDL_CONTROLLER_BUTTON_RIGHTSTICK, KeyCode::F},
        {SDL_CONTROLLER_BUTTON_GUIDE, KeyCode::None},
        {SDL_CONTROLLER_BUTTON_INVALID, KeyCode::None},
    };
    for (const Case& c : buttons) {
        EXPECT_EQ(DefaultPadKey(PadFromControllerButton(c.button)), c.key) << c.button;
    }
    // The triggers press the same keys as the D-pad's up and down.
    EXPECT_EQ(DefaultPadKey(PadFromControllerTrigger(SDL_CONTROLLER_AXIS_TRIGGERRIGHT)),
              KeyCode::UpArrow);
    EXPECT_EQ(DefaultPadKey(PadFromControllerTrigger(SDL_CONTROLLER_AXIS_TRIGGERLEFT)),
              KeyCode::DownArrow);
    // A stick axis is no trigger, so it must not press a key.
    EXPECT_EQ(PadFromControllerTrigger(SDL_CONTROLLER_AXIS_LEFTX), PadButton::None);

    // Pressed past half its travel; a finger resting just below that does not flicker it.
    EXPECT_FALSE(TriggerHeld(false, 0.45f));
    EXPECT_TRUE(TriggerHeld(false, 0.5f));
    // The first argument tells whether the trigger was held before. 0.4 keeps a held trigger down
    // though it is too little to press one; by 0.3 it has let go.
    EXPECT_TRUE(TriggerHeld(true, 0.4f));
    EXPECT_FALSE(TriggerHeld(true, 0.3f));
}

// A sensor at rest measures the push that holds it up, which points away from the earth. The sign
// is therefore turned and the reading divided by standard gravity: +1 g on z becomes -1.
TEST(SdlSensorTest, AccelerometerReadsGravityTowardTheEarthInUnitsOfG) {
    const float faceUp[3] = {0.0f, 0.0f, SDL_STANDARD_GRAVITY};
    const glm::vec3 flat = AccelerationFromSensor(faceUp);
    EXPECT_FLOAT_EQ(flat.z, -1.0f);
    // The right edge tipped down: SDL reads gravity's reaction to the left.
    const float tipped[3] = {-0.1f * SDL_STANDARD_GRAVITY, 0.0f, 0.0f};
    EXPECT_NEAR(AccelerationFromSensor(tipped).x, 0.1f, 1e-6f);
}

// --- The feeder, with events as SDL would send them -------------------------------------

SDL_Event Key(SDL_Scancode code, bool down, bool repeat = false) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    // Marks the key-downs that SDL sends by itself while a key stays held.
    e.key.repeat = repeat;
    e.key.keysym.scancode = code;
    return e;
}

// Position is in window points from the top left. An ordinary mouse has the default id here;
// SDL_TOUCH_MOUSEID marks a mouse event that SDL made from a touch.
SDL_Event MouseButton(bool down, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.which = which;
    e.button.button = button;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = x;
    e.button.y = y;
    return e;
}

// The relative motion is not worked out from the position, so callers keep the two in step: going
// from (100, 20) to (110, 40) needs 10 and 20.
SDL_Event MouseMotion(int x, int y, int dx, int dy, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
    e.motion.xrel = dx;
    e.motion.yrel = dy;
    return e;
}

SDL_Event Wheel(float notches, bool flipped = false) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    // SDL gives the turn twice, exact here and as whole notches in y, so both are filled; half a
    // notch would be 0.5 here and 0 there.
    e.wheel.preciseY = notches;
    e.wheel.y = static_cast<Sint32>(notches);
    e.wheel.direction = flipped ? SDL_MOUSEWHEEL_FLIPPED : SDL_MOUSEWHEEL_NORMAL;
    return e;
}

// Position and motion are shares of the window, from 0 to 1. The default touch device is an
// ordinary one; SDL_MOUSE_TOUCHID marks a touch that SDL made from the mouse.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y, float dx = 0, float dy = 0,
                 SDL_TouchID touch = 7) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = touch;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    e.tfinger.dx = dx;
    e.tfinger.dy = dy;
    return e;
}

SDL_Event PadButton(SDL_JoystickID pad, SDL_GameControllerButton button, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    e.cbutton.which = pad;
    e.cbutton.button = static_cast<Uint8>(button);
    e.cbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
    return e;
}

// The value is SDL's raw reading: -32768 to 32767 for a stick, 0 to 32767 for a trigger.
SDL_Event PadAxis(SDL_JoystickID pad, SDL_GameControllerAxis axis, Sint16 value) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.which = pad;
    e.caxis.axis = static_cast<Uint8>(axis);
    e.caxis.value = value;
    return e;
}

SDL_Event PadRemoved(SDL_JoystickID pad) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERDEVICEREMOVED;
    // For a removal this is the same instance id that the pad's button and axis events carry, so
    // the feeder can tell whose input to drop.
    e.cdevice.which = pad;
    return e;
}

// Runs the feeder and an Input together as a frame loop would. Presses and releases are seen as
// such for one frame, so how the events are split between Frame calls is part of each test.
class FeederTest : public ::testing::Test {
  protected:
    // Window and drawable are the same size, so a window point is one pixel.
    void SetUp() override { feeder.SetScreen({{1280, 720}, {1280, 720}}); }
    // Feeds the events, then starts the frame that reads them.
    void Frame(std::initializer_list<SDL_Event> events) {
        for (const SDL_Event& e : events) feeder.Feed(e);
        input.BeginFrame();
    }

    // Declared before the feeder, which is built from it; members are initialised in the order
    // they are declared.
    Input input;
    SdlInputFeeder feeder{input};
};

// Follows one press through its whole life: Began, Moved, Ended, and gone in the frame after that.
TEST_F(FeederTest, LeftMouseButtonIsFingerZeroWithYFlipped) {
    Frame({MouseButton(true, 100, 20)});
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).fingerId, 0);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(input.GetTouch(0).position, glm::vec2(100, 700));
    EXPECT_EQ(input.mousePosition(), glm::vec2(100, 700));

    Frame({MouseMotion(110, 40, 10, 20)});
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(input.GetTouch(0).position, glm::vec2(110, 680));
    EXPECT_EQ(input.GetTouch(0).deltaPosition, glm::vec2(10, -20));
    // Moving down the window is a negative "Mouse Y".
    EXPECT_FLOAT_EQ(input.GetAxis("Mouse X"), 1.0f);
    // The mouse axes read a tenth of the pixels moved, so the delta of (10, -20) gives 1.0 and
    // -2.0.
    EXPECT_FLOAT_EQ(input.GetAxis("Mouse Y"), -2.0f);

    Frame({MouseButton(false, 110, 40)});
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
    // An ended touch stays for the frame that reports it; the next frame drops it, and the mouse
    // axes fall back to zero without new motion.
    Frame({});
    EXPECT_EQ(input.touchCount(), 0);
    EXPECT_FLOAT_EQ(input.GetAxis("Mouse X"), 0.0f);
}

// SDL can send one touch or click both as a finger and as a mouse event. Unless the copies are
// dropped, a single press would count as two fingers.
TEST_F(FeederTest, OtherButtonsAndSdlsCopiesOfTouchesAreNoFingers) {
    Frame({MouseButton(true, 10, 10, SDL_BUTTON_RIGHT),
           MouseButton(true, 10, 10, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID),
           Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f, 0, 0, SDL_MOUSE_TOUCHID)});
    EXPECT_EQ(input.touchCount(), 0);
    // Mouse motion while no button is down only moves the pointer.
    Frame({MouseMotion(640, 360, 5, 0)});
    EXPECT_EQ(input.touchCount(), 0);
    EXPECT_FLOAT_EQ(input.GetAxis("Mouse X"), 0.5f);
}

TEST_F(FeederTest, WheelNotchesScrollByATenth) {
    // Two notches in one frame add up: 2 * 0.1 = 0.2.
    Frame({Wheel(1.0f), Wheel(1.0f)});
    EXPECT_FLOAT_EQ(input.GetAxis("Mouse ScrollWheel"), 0.2f);
    // A flipped wheel event has its sign turned. The result is exactly -0.1, so the last frame's
    // scroll is not carried over.
    Frame({Wheel(1.0f, /*flipped=*/true)});
    EXPECT_FLOAT_EQ(input.GetAxis("Mouse ScrollWheel"), -0.1f);
}

TEST_F(FeederTest, FingersTakeTheSmallestFreeIdFromOne) {
    // SDL's finger ids may be any number, so they are renumbered in order of arrival. They start
    // from 1 because the mouse is finger 0.
    Frame({Finger(SDL_FINGERDOWN, 9001, 0.25f, 0.5f), Finger(SDL_FINGERDOWN, 42, 0.75f, 0.5f)});
    ASSERT_EQ(input.touchCount(), 2);
    EXPECT_EQ(input.GetTouch(0).fingerId, 1);
    EXPECT_EQ(input.GetTouch(0).position, glm::vec2(320, 360));
    EXPECT_EQ(input.GetTouch(1).fingerId, 2);

    // The first finger's drag is mouse motion; the second finger's is not.
    Frame({Finger(SDL_FINGERMOTION, 9001, 0.25f, 0.4f, 0.0f, -0.1f),
           Finger(SDL_FINGERMOTION, 42, 0.8f, 0.5f, 0.05f, 0.0f)});
    // The second finger moves 0.05 * 1280 = 64 pixels, which would read 6.4 here if it counted.
    // The first moves up 0.1 * 720 = 72 pixels, hence the 7.2 below.
    EXPECT_FLOAT_EQ(input.GetAxis("Mouse X"), 0.0f);
    EXPECT_FLOAT_EQ(input.GetAxis("Mouse Y"), 7.2f);

    Frame({Finger(SDL_FINGERUP, 9001, 0.25f, 0.4f)});
    Frame({Finger(SDL_FINGERDOWN, 77, 0.1f, 0.1f)});
    // Gathered in a set because the order of the touches is not what is being tested: finger 42
    // keeps 2 while finger 77 takes the freed 1.
    std::set<int> ids;
    for (const Touch& t : input.touches()) ids.insert(t.fingerId);
    EXPECT_EQ(ids, (std::set<int>{1, 2}));  // 1 was free again
    // A lift of a finger never seen down changes nothing.
    Frame({Finger(SDL_FINGERUP, 5, 0.1f, 0.1f)});
    EXPECT_EQ(input.touchCount(), 2);
}

TEST_F(FeederTest, KeyboardKeysAndAutoRepeat) {
    Frame({Key(SDL_SCANCODE_H, true)});
    EXPECT_TRUE(input.GetKeyDown(KeyCode::H));
    // A repeat leaves the key held but must not look like a second press.
    Frame({Key(SDL_SCANCODE_H, true, /*repeat=*/true)});
    EXPECT_TRUE(input.GetKey(KeyCode::H));
    EXPECT_FALSE(input.GetKeyDown(KeyCode::H));
    // Print Screen goes down in the same frame as H goes up, but it maps to None, so no key counts
    // as held.
    Frame({Key(SDL_SCANCODE_H, false), Key(SDL_SCANCODE_PRINTSCREEN, true)});
    EXPECT_TRUE(input.GetKeyUp(KeyCode::H));
    EXPECT_FALSE(input.anyKey());
}

// A key is let go when its last source is. Passing on the first release would drop Escape while
// Start is still down.
TEST_F(FeederTest, AKeyPressedFromTwoPlacesIsHeldUntilBothLetGo) {
    Frame({PadButton(3, SDL_CONTROLLER_BUTTON_B, true),
           PadButton(3, SDL_CONTROLLER_BUTTON_START, true)});
    EXPECT_TRUE(input.GetKeyDown(KeyCode::Escape));
    Frame({PadButton(3, SDL_CONTROLLER_BUTTON_B, false)});
    EXPECT_TRUE(input.GetKey(KeyCode::Escape));
    Frame({PadButton(3, SDL_CONTROLLER_BUTTON_START, false)});
    EXPECT_TRUE(input.GetKeyUp(KeyCode::Escape));

    // The D-pad and the keyboard's arrow are the same key.
    Frame({Key(SDL_SCANCODE_UP, true), PadButton(3, SDL_CONTROLLER_BUTTON_DPAD_UP, true)});
    // The D-pad still holds the arrow, so the axis that follows the key stays at 1.
    Frame({Key(SDL_SCANCODE_UP, false)});
    EXPECT_TRUE(input.GetKey(KeyCode::UpArrow));
    EXPECT_FLOAT_EQ(input.GetAxis("Vertical"), 1.0f);
}

TEST_F(FeederTest, LeftStickDrivesTheAxesOutsideItsDeadZone) {
    Frame({PadAxis(3, SDL_CONTROLLER_AXIS_LEFTX, 32767)});
    EXPECT_FLOAT_EQ(input.GetAxis("Horizontal"), 1.0f);
    // 4000 / 32767 is 0.12, inside the dead zone of 0.2.
    Frame({PadAxis(3, SDL_CONTROLLER_AXIS_LEFTX, 4000)});  // a stick resting off centre
    EXPECT_FLOAT_EQ(input.GetAxis("Horizontal"), 0.0f);
    // Radial: with the stick pushed up, the small sideways part counts and shares the travel.
    Frame({PadAxis(3, SDL_CONTROLLER_AXIS_LEFTY, -32768)});
    // The sideways 4000 from the frame before still stands, so the stick is at (0.122, 1), with
    // length 1.0074. Capped to length 1 that is (0.1212, 0.9926).
    EXPECT_NEAR(input.GetAxis("Vertical"), 0.9926f, 1e-3f);
    EXPECT_NEAR(input.GetAxis("Horizontal"), 0.1212f, 1e-3f);
    // Unplugging the pad centres its stick and lets go of its keys.
    Frame({PadButton(3, SDL_CONTROLLER_BUTTON_A, true)});
    // The pad sends no releases for what it held, so the feeder has to make them: the stick goes
    // back to zero and Space, pressed by A, comes up.
    Frame({PadRemoved(3)});
    EXPECT_FLOAT_EQ(input.GetAxis("Vertical"), 0.0f);
    EXPECT_TRUE(input.GetKeyUp(KeyCode::Space));
}

// Both sticks share the dead zone rule but must be stored apart, or one would overwrite the
// other's axes.
TEST_F(FeederTest, RightStickFeedsItsOwnAxesAndTheLeftStickIsLeftAlone) {
    Frame(
        {PadAxis(3, SDL_CONTROLLER_AXIS_RIGHTX, 32767), PadAxis(3, SDL_CONTROLLER_AXIS_RIGHTY, 0)});
    EXPECT_FLOAT_EQ(input.GetAxis("Right Horizontal"), 1.0f);
    EXPECT_FLOAT_EQ(input.GetAxis("Horizontal"), 0.0f);
    Frame({PadAxis(3, SDL_CONTROLLER_AXIS_RIGHTX, 4000)});  // inside the dead zone
    EXPECT_FLOAT_EQ(input.GetAxis("Right Horizontal"), 0.0f);
    Frame({PadAxis(3, SDL_CONTROLLER_AXIS_RIGHTY, -32768)});  // pushed up reads +1
    // The same sum as for the left stick: the 4000 on x still counts and takes its share of the
    // travel.
    EXPECT_NEAR(input.GetAxis("Right Vertical"), 0.9926f, 1e-3f);
    Frame({PadRemoved(3)});
    EXPECT_FLOAT_EQ(input.GetAxis("Right Vertical"), 0.0f);
}

TEST_F(FeederTest, TriggersPressThrottleAndBrake) {
    // 20000 / 32767 is 0.61, past the pressing point of 0.5.
    Frame({PadAxis(1, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 20000)});
    EXPECT_TRUE(input.GetKeyDown(KeyCode::UpArrow));
    Frame({PadAxis(1, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 14000)});  // 0.43: still held
    EXPECT_TRUE(input.GetKey(KeyCode::UpArrow));
    // 9000 is 0.27, low enough to let go. The left trigger is tracked by itself, so its press in
    // the same frame is not affected.
    Frame({PadAxis(1, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 9000),
           PadAxis(1, SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767)});
    EXPECT_TRUE(input.GetKeyUp(KeyCode::UpArrow));
    EXPECT_TRUE(input.GetKeyDown(KeyCode::DownArrow));
}

TEST_F(FeederTest, BlockingLetsGoOfEverythingAndSwallowsInput) {
    // Holds something of each kind: a key, the mouse as finger 0, a touch and the stick. The two
    // touches counted below are the mouse and the finger.
    Frame({Key(SDL_SCANCODE_W, true), MouseButton(true, 10, 10),
           Finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f), PadAxis(2, SDL_CONTROLLER_AXIS_LEFTX, -32768)});
    ASSERT_EQ(input.touchCount(), 2);
    ASSERT_FLOAT_EQ(input.GetAxis("Horizontal"), -1.0f);

    // Letting go happens here, without any release from SDL; the next frame then shows W coming up
    // while the new events are ignored.
    feeder.SetBlocked(true);
    Frame({Key(SDL_SCANCODE_R, true), MouseButton(true, 50, 50), Wheel(1.0f)});
    EXPECT_TRUE(input.GetKeyUp(KeyCode::W));
    EXPECT_FALSE(input.GetKey(KeyCode::R));
    EXPECT_FLOAT_EQ(input.GetAxis("Horizontal"), 0.0f);
    EXPECT_FLOAT_EQ(input.GetAxis("Mouse ScrollWheel"), 0.0f);
    // The touches end properly instead of vanishing, so code that follows a finger still sees it
    // lifted.
    for (const Touch& t : input.touches()) EXPECT_EQ(t.phase, TouchPhase::Ended);

    // Behind the ad the keys were let go of; afterwards new presses count again.
    feeder.SetBlocked(false);
    // W was already let go of when blocking began, so its late release must not be reported a
    // second time. R went down while blocked and was not remembered, so this press counts as new.
    Frame({Key(SDL_SCANCODE_W, false), Key(SDL_SCANCODE_R, true)});
    EXPECT_EQ(input.touchCount(), 0);
    EXPECT_FALSE(input.GetKeyUp(KeyCode::W));
    EXPECT_TRUE(input.GetKeyDown(KeyCode::R));
}

TEST_F(FeederTest, AccelerometerAndOtherEvents) {
    SDL_Event sensor{};
    sensor.type = SDL_SENSORUPDATE;
    // Index 1 is the y axis: a device standing upright reads +1 g there, which becomes -1.
    sensor.sensor.data[1] = SDL_STANDARD_GRAVITY;
    Frame({sensor});
    EXPECT_FLOAT_EQ(input.acceleration().y, -1.0f);

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    // Feed answers false to a quit and true to an ordinary key, so its caller can learn from the
    // result that the window is to close.
    EXPECT_FALSE(feeder.Feed(quit));
    EXPECT_TRUE(feeder.Feed(Key(SDL_SCANCODE_A, true)));
}

}  // namespace
}  // namespace gw::test
