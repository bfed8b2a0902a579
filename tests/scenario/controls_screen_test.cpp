// The shipped CONTROLS screen in process, on the shipped actions: a chord taken from another
// action is swapped, a pad button too, a chord holding another's keys and the fixed pause
// are refused, and Escape or Start give up waiting without acting anywhere else.

#include <gtest/gtest.h>

#include <string>

#include "platform/runner/key_map_file.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_navigator.h"
#include "settings/controls_screen.h"
#include "shipped_world.h"

namespace gw::test {
namespace {

class ControlsScreenTest : public ::testing::Test {
  protected:
    void SetUp() override {
        InstallKeyMap(world.engine.input(),
                      std::filesystem::path(GW_SOURCE_DIR) / "assets/config/actions.json", {});
        world.Load("giris");
        world.Object("Canvas/ControlsPanel").SetActive(true);
        world.StepFrames(1);
        screen = world.Object("Canvas/ControlsPanel").GetComponent<ControlsScreen>();
        ASSERT_NE(screen, nullptr);
    }
    void Keys(std::initializer_list<KeyCode> keys, bool down) {
        for (KeyCode key : keys) world.Key(key, down);
        world.StepFrames(1);
    }
    void Press(std::initializer_list<KeyCode> keys) {
        Keys(keys, true);
        Keys(keys, false);
    }
    void Button(PadButton button) {
        world.engine.input().SetPadButtonState(button, true);
        world.StepFrames(1);
        world.engine.input().SetPadButtonState(button, false);
        world.StepFrames(1);
    }
    std::string Status() { return world.TextOf("Canvas/ControlsPanel/Status"); }
    std::string Cell(int row, const char* column) {
        return world.TextOf("Canvas/ControlsPanel/Row" + std::to_string(row) + "/" + column +
                            "/Label");
    }

    ShippedWorld world;
    ControlsScreen* screen = nullptr;
};

TEST_F(ControlsScreenTest, SwapsRefusalsAndGivingUpAreSaidOnTheStatusLine) {
    // Row 2 is Drive. Two keys held together make a chord: Boom up's, which gets Up.
    screen->RebindKey(2);
    EXPECT_TRUE(screen->waiting());
    Keys({KeyCode::Alpha7}, true);
    EXPECT_EQ(Cell(2, "Key"), "7 + press a key...");
    Keys({KeyCode::Q}, true);
    Keys({KeyCode::Alpha7, KeyCode::Q}, false);
    EXPECT_FALSE(screen->waiting());
    EXPECT_EQ(Status(), "Drive: 7 + Q. Boom up had it and now has Up (swapped).");
    EXPECT_EQ(Cell(2, "Key"), "7 + Q");

    // Steer right on 7 alone would turn with every 7 + Q; turning the page meanwhile
    // leaves the binding awaited with Steer right.
    screen->RebindKey(5);
    screen->PageDown();
    Press({KeyCode::Alpha7});
    EXPECT_EQ(Status(), "7 would clash with Drive (7 + Q): nothing changed.");
    EXPECT_EQ(Cell(5, "Key"), "Right or D");

    // Brake's pad cell: Start gives up, Y is taken from the camera.
    screen->RebindPad(3);
    Button(PadButton::Start);
    EXPECT_EQ(Status(), "Nothing changed.");
    screen->RebindPad(3);
    Button(PadButton::Y);
    EXPECT_EQ(Status(), "Brake: Y. Camera had it and now has LT (swapped).");

    // The pause is fixed; Escape gives up waiting and opens no exit dialog behind it.
    screen->RebindKey(0);
    EXPECT_FALSE(screen->waiting());
    EXPECT_EQ(Status(), "Pause, back is fixed: Esc and the pad's Start always pause and go back.");
    screen->RebindKey(4);
    Press({KeyCode::Escape});
    EXPECT_EQ(Status(), "Nothing changed.");
    EXPECT_FALSE(world.Active("Canvas/ExitPanel"));
    Press({KeyCode::Escape});
    EXPECT_TRUE(world.Active("Canvas/ExitPanel")) << "once done, Escape is the menu's again";

    screen->Defaults();
    EXPECT_TRUE(world.engine.input().keyMap()->AllDefault());
    EXPECT_EQ(Cell(2, "Key"), "Up or W");
}

TEST_F(ControlsScreenTest, TheReturnThatOpensTheScreenFromTheSettingsBindsNothing) {
    for (int open = 0; open < 2; ++open) {
        SCOPED_TRACE(open);
        // As the main menu's SETTINGS button leaves it.
        world.Object("Canvas/ControlsPanel").SetActive(false);
        world.Object("Canvas/MainPanel").SetActive(false);
        world.Object("Canvas/SettingsPanel").SetActive(true);
        world.StepFrames(1);
        const auto& navigator = world.Object("Canvas/SettingsPanel").GetComponent<UiNavigator>();
        ASSERT_NE(navigator, nullptr);
        while (navigator->focusedRow() != 17) Press({KeyCode::UpArrow});  // CONTROLS
        Press({KeyCode::Return});
        ASSERT_TRUE(world.Active("Canvas/ControlsPanel"));
        EXPECT_FALSE(screen->waiting());
        EXPECT_EQ(Status(),
                  "Pick an action and press Return, or click its cell, to give it a "
                  "new key or button.");
        Press({KeyCode::DownArrow});  // off the fixed pause
        Press({KeyCode::Return});
        EXPECT_TRUE(screen->waiting()) << "the next Return does";
        Press({KeyCode::Escape});
    }
}

}  // namespace
}  // namespace gw::test
