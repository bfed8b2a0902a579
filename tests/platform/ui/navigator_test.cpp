/*
 * Sends simulated key presses to canvases built from JSON, then checks which row has the focus and
 * what the press did to the control there. The row numbers expected here are positions in the
 * navigator's "rows" list, so reordering that list changes them. Button clicks are seen through
 * UiProbe, whose Take hands over the recorded ops and empties the record, so a check covers only
 * what happened since the previous Take. The tests walk a single column, then a grid of three
 * columns, and last a button that answers a key of its own.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/ui/button.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/slider.h"
#include "platform/ui/toggle.h"
#include "platform/ui/ui_navigator.h"
#include "ui_world.h"

namespace gw::test {
namespace {

using ::testing::ElementsAre;

// One column of five rows: 0 Switch, 1 List, 2 Off, 3 Volume, 4 Go. Off is not interactable, so a
// move down from 1 has to land on 3.
class NavigatorTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ui.LoadCanvas(
            R"([
            {"name": "Nav", "components": [{"type": "UiNavigator", "fields": {"rows": [
                "Canvas/Switch", "Canvas/List", "Canvas/Off", "Canvas/Volume", "Canvas/Go"]}}]},
            {"name": "Switch", "components": [)" +
            At(0, 600, 60, 60) + R"(, {"type": "Toggle"}]},
            {"name": "List", "components": [)" +
            At(0, 500, 300, 60) +
            R"(, {"type": "Dropdown", "fields": {"options": ["a", "b", "c"]}}]},
            {"name": "Off", "components": [)" +
            At(0, 400, 300, 60) + R"(, {"type": "Button", "fields": {"interactable": false}}]},
            {"name": "Volume", "components": [)" +
            At(0, 300, 300, 60) +
            R"(, {"type": "Slider", "fields": {"maxValue": 100, "wholeNumbers": true, "value": 50}}]},
            {"name": "Go", "components": [)" +
            At(0, 200, 300, 60) +
            R"(, {"type": "Button", "fields": {"onClick": [{"target": "Probe", "component": "UiProbe", "op": "Ping"}]}}]}])");
        // Empties the probe's record, so that a leftover op from an earlier test cannot show up in
        // this one.
        UiProbe::Take();
    }
    // Sends both the press and the release. Without the release the key would stay down, and a
    // second Press of it would not be a new one.
    void Press(KeyCode key) {
        ui.Key(key, true);
        ui.Key(key, false);
    }
    // Position in "rows" of the focused control, or -1 while no focus is shown.
    int Row() { return ui.Get<UiNavigator>("Canvas/Nav").focusedRow(); }
    UiWorld ui;
};

TEST_F(NavigatorTest, TheFirstKeyShowsTheFocusAndUpDownSkipWhatCannotBeUsed) {
    EXPECT_EQ(Row(), -1);
    EXPECT_FALSE(ui.Get<Toggle>("Canvas/Switch").focused());
    Press(KeyCode::Return);
    EXPECT_EQ(Row(), 0);
    EXPECT_TRUE(ui.Get<Toggle>("Canvas/Switch").focused());
    EXPECT_FALSE(ui.Get<Toggle>("Canvas/Switch").isOn) << "showing the focus changes nothing";
    // The first press goes from 0 to 1, the second from 1 past Off at 2 to 3.
    Press(KeyCode::DownArrow);
    Press(KeyCode::DownArrow);
    EXPECT_EQ(Row(), 3) << "the disabled button is skipped";
    EXPECT_FALSE(ui.Get<Toggle>("Canvas/Switch").focused());
    // From 3 to 4, then off the end of the list and back to 0.
    Press(KeyCode::DownArrow);
    Press(KeyCode::DownArrow);
    EXPECT_EQ(Row(), 0) << "round to the top";
    Press(KeyCode::UpArrow);
    EXPECT_EQ(Row(), 4);
}

// The steps build on each other: the focus walks down the column once, and each control is tried
// where the walk reaches it.
TEST_F(NavigatorTest, LeftRightChangeValuesAndReturnOrSpaceActs) {
    Press(KeyCode::DownArrow);  // shows the focus on the toggle
    Press(KeyCode::RightArrow);
    EXPECT_TRUE(ui.Get<Toggle>("Canvas/Switch").isOn);
    Press(KeyCode::Space);
    EXPECT_FALSE(ui.Get<Toggle>("Canvas/Switch").isOn);

    Press(KeyCode::DownArrow);
    auto& list = ui.Get<Dropdown>("Canvas/List");
    Press(KeyCode::RightArrow);
    EXPECT_EQ(list.value, 1);
    // The first press takes the value from 1 to 0; the second finds nothing lower and leaves it
    // there, since left and right do not wrap.
    Press(KeyCode::LeftArrow);
    Press(KeyCode::LeftArrow);
    EXPECT_EQ(list.value, 0) << "held at the first option";
    // Unlike the arrows, Return wraps: with three options, three presses go 0, 1, 2 and back to 0.
    Press(KeyCode::Return);
    Press(KeyCode::Return);
    Press(KeyCode::Return);
    EXPECT_EQ(list.value, 0) << "Return steps round the options";

    // One press is enough to get from List to Volume, because Off between them is skipped.
    Press(KeyCode::DownArrow);
    auto& volume = ui.Get<Slider>("Canvas/Volume");
    // A press moves this slider by 5: 50 to 55, then two presses left give 50 and 45.
    Press(KeyCode::RightArrow);
    EXPECT_EQ(volume.value, 55.0f);
    Press(KeyCode::LeftArrow);
    Press(KeyCode::LeftArrow);
    EXPECT_EQ(volume.value, 45.0f);

    Press(KeyCode::DownArrow);
    Press(KeyCode::Return);
    EXPECT_THAT(UiProbe::Take(), ElementsAre("Ping"));
    Press(KeyCode::LeftArrow);
    EXPECT_EQ(Row(), 3) << "on a button, left and right move the focus";
}

// Deactivating the navigator must clear the focus mark on the control it had reached, and later
// keys must not change that control, though the control itself is still active.
TEST_F(NavigatorTest, AClosedScreenLeavesNoFocusBehind) {
    Press(KeyCode::DownArrow);
    ui.Object("Canvas/Nav").SetActive(false);
    EXPECT_FALSE(ui.Get<Toggle>("Canvas/Switch").focused());
    Press(KeyCode::RightArrow);
    EXPECT_FALSE(ui.Get<Toggle>("Canvas/Switch").isOn);
}

// Three columns of level buttons, B4 out of use, and BACK alone in a short last row:
//   B0 B1 B2
//   B3 B4 B5
//   Back
TEST(NavigatorGridTest, UpAndDownMoveARowComeRoundAndReachTheShortLastRowFromEveryColumn) {
    UiWorld ui;
    std::string cells;
    std::string rows;
    // Cell i sits in column i % 3 and row i / 3, with y falling by 100 a row: B4 is at (100, 500)
    // and Back, i = 6, at (0, 400).
    for (int i = 0; i < 7; ++i) {
        const std::string name = i < 6 ? "B" + std::to_string(i) : "Back";
        const std::string off = i == 4 ? R"(, "fields": {"interactable": false})" : "";
        cells += R"(, {"name": ")" + name + R"(", "components": [)" +
                 At(100.0f * (i % 3), 600.0f - 100.0f * (i / 3), 80, 80) +
                 R"(, {"type": "Button")" + off + "}]}";
        rows += std::string(i ? ", " : "") + "\"Canvas/" + name + "\"";
    }
    ui.LoadCanvas(
        R"([{"name": "Nav", "components": [{"type": "UiNavigator", "fields": {"rows": [)" + rows +
        R"(], "columns": 3}}]})" + cells + "]");
    // Presses and releases the key, then returns the row focused afterwards, so a check reads as
    // one move. The checks form one walk: each starts where the last one ended.
    auto press = [&](KeyCode key) {
        ui.Key(key, true);
        ui.Key(key, false);
        return ui.Get<UiNavigator>("Canvas/Nav").focusedRow();
    };
    EXPECT_EQ(press(KeyCode::DownArrow), 0) << "the first key shows the focus";
    EXPECT_EQ(press(KeyCode::DownArrow), 3);
    EXPECT_EQ(press(KeyCode::DownArrow), 6) << "BACK below the first column";
    EXPECT_EQ(press(KeyCode::DownArrow), 0) << "round to the top of the same column";
    EXPECT_EQ(press(KeyCode::RightArrow), 1);
    // Below 1 is 4, which is unusable, so the move goes on to the last row. That row has no second
    // column, and its only cell, 6, takes the focus.
    EXPECT_EQ(press(KeyCode::DownArrow), 6) << "the unusable B4 is passed over";
    // The column the focus came down from is not kept: 6 is in the first column, so up gives 6 - 3
    // = 3.
    EXPECT_EQ(press(KeyCode::UpArrow), 3) << "up from BACK to the row above";
    EXPECT_EQ(press(KeyCode::RightArrow), 5) << "sideways the unusable B4 is passed over too";
    EXPECT_EQ(press(KeyCode::UpArrow), 2);
    EXPECT_EQ(press(KeyCode::UpArrow), 6) << "up from the top row comes round to BACK";
    EXPECT_EQ(press(KeyCode::RightArrow), 0) << "sideways the grid is one list";
}

// Return on a focused button that opens a dialog whose own button answers Return too: the
// press was made before the dialog showed, so it is not the dialog's; the next one is.
TEST(KeyedControlsTest, AControlShownByAKeyWaitsForTheNextPress) {
    UiWorld ui;
    // Hiding Nav along with showing the dialog leaves the next Return to Ok's own key, with no
    // navigator to click Open again.
    ui.LoadCanvas(R"([
        {"name": "Nav", "components": [{"type": "UiNavigator", "fields": {"rows": ["Canvas/Open"]}}]},
        {"name": "Open", "components": [)" +
                  At(0, 600, 300, 60) + R"(, {"type": "Button", "fields": {"onClick": [
            {"target": "Probe", "component": "UiProbe", "op": "Show", "arg": "Canvas/Dialog"},
            {"target": "Probe", "component": "UiProbe", "op": "Hide", "arg": "Canvas/Nav"}]}}]},
        {"name": "Dialog", "active": false, "children": [
            {"name": "Ok", "components": [)" +
                  At(0, 300, 300, 60) + R"(, {"type": "Button", "fields": {"keys": ["Return"],
                "onClick": [{"target": "Probe", "component": "UiProbe", "op": "Ping"}]}}]}]}])");
    auto press = [&](KeyCode key) {
        ui.Key(key, true);
        ui.Key(key, false);
    };
    press(KeyCode::DownArrow);  // shows the focus on Open
    press(KeyCode::Return);
    // A Ping here would mean that one Return had clicked both Open and Ok.
    EXPECT_THAT(UiProbe::Take(), ElementsAre("Show"));
    press(KeyCode::Return);
    EXPECT_THAT(UiProbe::Take(), ElementsAre("Ping"));

    // Shown between two frames, before the key went down: the press is the dialog's.
    ui.Object("Canvas/Dialog").SetActive(false);
    // This frame runs with the dialog hidden, so showing it again comes after that frame and
    // before the next key press.
    ui.Step();
    ui.Object("Canvas/Dialog").SetActive(true);
    press(KeyCode::Return);
    EXPECT_THAT(UiProbe::Take(), ElementsAre("Ping"));
}

}  // namespace
}  // namespace gw::test
