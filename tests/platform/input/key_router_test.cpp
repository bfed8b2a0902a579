// The key map inside Input: contexts entered and left by owners, the pad without a map, and
// capturing for a controls screen.

#include <gtest/gtest.h>

#include <memory>

#include "platform/input/input.h"

namespace gw {
namespace {

KeyAction Action(const char* id, const char* context, const char* keys,
                 std::vector<PadButton> pad = {}) {
    KeyAction action;
    action.id = action.label = id;
    action.context = context;
    action.keys = ParseKeyChord(keys).value();
    action.defaultKeyboard = {action.keys};
    action.defaultPad = std::move(pad);
    return action;
}

// Drive, at index 0, moves to K while both actions still read UpArrow. The physical arrow
// therefore works only in the menus and K only while driving, which lets the tests tell from
// UpArrow which context decides.
std::shared_ptr<KeyMap> DriveAndMenus() {
    auto map = std::make_shared<KeyMap>(
        std::vector<KeyAction>{Action("drive", "driving", "UpArrow", {PadButton::RightTrigger}),
                               Action("menu_up", "menus", "UpArrow", {PadButton::DPadUp})},
        "menus");
    map->BindKeyboard(0, ParseKeyChord("K").value());
    return map;
}

TEST(KeyRouterTest, TheContextEnteredLastAndStillInDecidesAndAChangeRepublishes) {
    Input input;
    input.SetKeyMap(DriveAndMenus());
    // Only the addresses of these two serve, as the owners that enter and leave a context.
    int canvas = 0, pausePanel = 0;
    input.SetKeyState(KeyCode::UpArrow, true);
    input.BeginFrame();
    EXPECT_TRUE(input.GetKey(KeyCode::UpArrow)) << "no owner: the default context, menus";
    // The physical arrow stays down throughout; the change of context alone takes UpArrow from the
    // game, which sees it as a release.
    input.EnterKeyContext(&canvas, "driving");
    input.BeginFrame();
    EXPECT_EQ(input.keyContext(), "driving");
    EXPECT_TRUE(input.GetKeyUp(KeyCode::UpArrow)) << "the arrow does not drive";
    input.SetKeyState(KeyCode::K, true);
    input.BeginFrame();
    EXPECT_TRUE(input.GetKeyDown(KeyCode::UpArrow)) << "K drives";
    // K and the arrow are both down now. UpArrow was held through K in the last frame and is held
    // through the arrow in this one, so the game sees no gap.
    input.EnterKeyContext(&pausePanel, "menus");
    input.BeginFrame();
    EXPECT_TRUE(input.GetKey(KeyCode::UpArrow)) << "the arrow is menu up; held on, no new press";
    EXPECT_FALSE(input.GetKeyDown(KeyCode::UpArrow));
    input.SetKeyState(KeyCode::UpArrow, false);
    input.BeginFrame();
    EXPECT_FALSE(input.GetKey(KeyCode::UpArrow));
    // The canvas never left, so its context decides again once the panel is gone.
    input.LeaveKeyContext(&pausePanel);
    input.BeginFrame();
    EXPECT_EQ(input.keyContext(), "driving");
    EXPECT_TRUE(input.GetKeyDown(KeyCode::UpArrow)) << "K, still held, drives again";
}

TEST(KeyRouterTest, WithoutAMapEveryKeyIsItselfAndThePadPressesItsBuiltInKeys) {
    Input input;
    input.SetPadButtonState(PadButton::Start, true);
    input.SetPadButtonState(PadButton::B, true);
    input.SetPadButtonState(PadButton::RightTrigger, true);
    input.SetKeyState(KeyCode::W, true);
    input.BeginFrame();
    EXPECT_TRUE(input.GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(input.GetKey(KeyCode::UpArrow));
    EXPECT_TRUE(input.GetKey(KeyCode::W));
    EXPECT_TRUE(input.GetPadButtonDown(PadButton::Start));
    // Start and B both press Escape, which is released only when the last of them is up.
    input.SetPadButtonState(PadButton::Start, false);
    input.BeginFrame();
    EXPECT_TRUE(input.GetKey(KeyCode::Escape)) << "B still holds it";
    input.SetPadButtonState(PadButton::B, false);
    input.BeginFrame();
    EXPECT_TRUE(input.GetKeyUp(KeyCode::Escape));
}

TEST(KeyRouterTest, CapturingHidesEveryKeyAndTheKeyJustBoundActsOnlyOncePressedAgain) {
    Input input;
    input.SetKeyMap(DriveAndMenus());
    int canvas = 0;
    input.EnterKeyContext(&canvas, "driving");
    // While capturing, the game reads no key, but physicalKeys still reports the presses, so a
    // controls screen can see what to bind.
    input.SetKeyCapture(true);
    input.SetKeyState(KeyCode::K, true);
    input.SetKeyState(KeyCode::Escape, true);
    input.BeginFrame();
    EXPECT_FALSE(input.anyKey());
    EXPECT_TRUE(input.physicalKeys().Pressed(KeyCode::K));
    EXPECT_TRUE(input.physicalKeys().Pressed(KeyCode::Escape));
    input.SetKeyCapture(false);
    input.BeginFrame();
    EXPECT_FALSE(input.anyKey()) << "what was held while capturing stays away";
    // Both calls fall between two frames, yet the release counts: it ends the hiding of K, and the
    // press after it drives. Escape was never let go, so it stays hidden.
    input.SetKeyState(KeyCode::K, false);
    input.SetKeyState(KeyCode::K, true);
    input.BeginFrame();
    EXPECT_TRUE(input.GetKeyDown(KeyCode::UpArrow));
    EXPECT_FALSE(input.GetKey(KeyCode::Escape));
}

}  // namespace
}  // namespace gw
