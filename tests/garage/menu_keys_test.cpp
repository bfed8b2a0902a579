// Keys in the garage's menus: the cursor moves along button rows and presses the
// highlighted one; while a dialog is open the keys belong to the dialog alone, also in the
// frame that closes it.

#include <gtest/gtest.h>

#include "garage/menu_cursor.h"
#include "garage_world.h"

namespace gw::test {
namespace {

// Drives one JSON scene through key states and frames, then reads the outcome from which objects
// are active. The buttons' onClick actions go through MainUtility on Panels and mostly switch on a
// child of Picked, so an active Picked/C means that C was pressed; B opens Canvas/Dialog instead,
// and Close shuts it. Close and the button in Canvas/Bar both list Escape, so the two compete for
// one key. The fixture's tests share this scene, while the last test loads a smaller one in which
// a navigator's button opens the menu.
constexpr const char* kMenu = R"([
  {"name": "Panels", "components": [{"type": "MainUtility", "enabled": false},
    {"type": "ModalDialogs", "fields": {"dialogs": ["Canvas/Dialog"], "hides": ["Canvas/Bar", "Hidden"]}}]},
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Menu", "components": [{"type": "MenuCursor", "fields": {
      "rows": ["Canvas/Menu/Row0", "Canvas/Menu/Row1"], "marker": "Canvas/Menu/Marker",
      "back": "Canvas/Menu/Back", "dialogs": ["Canvas/Dialog"]}}], "children": [
      {"name": "Row0", "children": [
        {"name": "A", "components": [{"type": "UIRect"}, {"type": "Button", "fields": {"onClick": [
          {"target": "Panels", "component": "MainUtility", "op": "SetTrue", "arg": "Picked/A"}]}}]},
        {"name": "B", "components": [{"type": "UIRect"}, {"type": "Button", "fields": {"onClick": [
          {"target": "Panels", "component": "MainUtility", "op": "SetTrue", "arg": "Canvas/Dialog"}]}}]}]},
      {"name": "Row1", "children": [
        {"name": "C", "components": [{"type": "UIRect"}, {"type": "Button", "fields": {"onClick": [
          {"target": "Panels", "component": "MainUtility", "op": "SetTrue", "arg": "Picked/C"}]}}]}]},
      {"name": "Back", "components": [{"type": "UIRect"}, {"type": "Button", "fields": {"onClick": [
        {"target": "Panels", "component": "MainUtility", "op": "SetTrue", "arg": "Picked/Back"}]}}]},
      {"name": "Marker", "active": false, "components": [{"type": "UIRect"}]}]},
    {"name": "Bar", "children": [
      {"name": "Menu", "components": [{"type": "UIRect"}, {"type": "Button", "fields": {"keys": ["Escape"],
        "onClick": [{"target": "Panels", "component": "MainUtility", "op": "SetTrue", "arg": "Picked/Bar"}]}}]}]},
    {"name": "Dialog", "active": false, "children": [
      {"name": "Close", "components": [{"type": "UIRect"}, {"type": "Button", "fields": {"keys": ["Escape"],
        "onClick": [{"target": "Panels", "component": "MainUtility", "op": "SetFalse", "arg": "Canvas/Dialog"}]}}]}]}]},
  {"name": "Hidden", "active": false},
  {"name": "Picked", "children": [{"name": "A", "active": false}, {"name": "C", "active": false},
    {"name": "Back", "active": false}, {"name": "Bar", "active": false}]}])";

class MenuKeysTest : public ::testing::Test {
  protected:
    void SetUp() override {
        garage.Load(kMenu);
        garage.world.Step();
    }
    // One press takes two frames, one with the key down and one with it up. Without the second, a
    // repeated key such as RightArrow twice would look like one key held down.
    void Press(KeyCode key) {
        garage.world.engine.input().SetKeyState(key, true);
        garage.world.Step();
        garage.world.engine.input().SetKeyState(key, false);
        garage.world.Step();
    }
    MenuCursor& Cursor() { return *garage.world.Object("Canvas/Menu").GetComponent<MenuCursor>(); }

    GarageWorld garage;
};

TEST_F(MenuKeysTest, ArrowsMoveWithinTheRowsAndReturnPressesTheHighlight) {
    Press(KeyCode::RightArrow);
    Press(KeyCode::RightArrow);  // past the end of the row: stays on the last button
    EXPECT_EQ(Cursor().column(), 1);
    // B is column 1 of Row0, but Row1 holds C alone, so the cursor lands on column 0. The second
    // DownArrow has no row below it and changes nothing.
    Press(KeyCode::DownArrow);  // row 1 has one button
    Press(KeyCode::DownArrow);
    EXPECT_EQ(Cursor().row(), 1);
    EXPECT_EQ(Cursor().column(), 0);
    // The marker becomes a child of the highlighted button, so its parent tells which button that
    // is.
    EXPECT_EQ(Cursor().marker->transform().parent(),
              &garage.world.Object("Canvas/Menu/Row1/C").transform());
    Press(KeyCode::Return);
    EXPECT_TRUE(garage.Active("Picked/C"));
    EXPECT_FALSE(garage.Active("Picked/A"));
    Press(KeyCode::Backspace);
    EXPECT_TRUE(garage.Active("Picked/Back"));
}

TEST_F(MenuKeysTest, WhileADialogIsOpenOnlyItsButtonsAnswer) {
    Press(KeyCode::RightArrow);
    Press(KeyCode::Space);  // button B opens the dialog
    // Stops here if the dialog did not open, since a later check such as "closed after Escape"
    // would hold even if it had never been open.
    ASSERT_TRUE(garage.Active("Canvas/Dialog"));
    EXPECT_FALSE(garage.Active("Canvas/Bar")) << "the controls under the dialog are away";
    Press(KeyCode::Escape);
    EXPECT_FALSE(garage.Active("Canvas/Dialog"));
    EXPECT_FALSE(garage.Active("Picked/Back")) << "the Escape that closed it went back nowhere";
    EXPECT_FALSE(garage.Active("Picked/Bar"));
    EXPECT_TRUE(garage.Active("Canvas/Bar")) << "back once the dialog closed";
    // Hidden is on the same "hides" list as Canvas/Bar but was inactive from the start, so closing
    // the dialog must restore the earlier states, not switch on the whole list.
    EXPECT_FALSE(garage.Active("Hidden")) << "what was hidden before stays hidden";
    // The same key now reaches the Bar's button, which shows that its silence one press earlier
    // came from the dialog and not from a binding that does nothing.
    Press(KeyCode::Escape);
    EXPECT_TRUE(garage.Active("Picked/Bar"));
}

TEST_F(MenuKeysTest, TheHighlightIsOnTheButtonReturnPressesFromTheMomentTheMenuOpens) {
    GameObject& menu = garage.world.Object("Canvas/Menu");
    // Moves the highlight to B first, so that finding it on A after the reopening proves a return
    // to the start.
    Press(KeyCode::RightArrow);
    for (int opening = 0; opening < 2; ++opening) {
        SCOPED_TRACE(opening);
        menu.SetActive(false);
        garage.world.Step();
        menu.SetActive(true);  // the rows come on after the cursor
        // No frame runs between SetActive and these checks, so the marker must be in place as part
        // of the activation, not after the cursor's next update.
        EXPECT_TRUE(Cursor().marker->activeInHierarchy());
        EXPECT_EQ(Cursor().marker->transform().parent(),
                  &garage.world.Object("Canvas/Menu/Row0/A").transform());
    }
    Press(KeyCode::Return);
    EXPECT_TRUE(garage.Active("Picked/A"));

    // A menu that opens for the first time.
    GarageWorld fresh;
    std::string scene = kMenu;
    const std::string menuObject = R"("name": "Menu", "components")";
    // Bar's child is named Menu as well, so the text to replace occurs twice. find returns the
    // first, which is Canvas/Menu only as long as it stands before Bar in kMenu.
    scene.replace(scene.find(menuObject), menuObject.size(),
                  R"("name": "Menu", "active": false, "components")");
    fresh.Load(scene);
    fresh.world.Object("Canvas/Menu").SetActive(true);
    // The path is itself part of the check: Marker starts as a child of Canvas/Menu and is found
    // under A only once the cursor has moved it there.
    EXPECT_TRUE(fresh.world.Object("Canvas/Menu/Row0/A/Marker").activeInHierarchy());
}

// A menu opened earlier in the frame by another reader of the same Return (here a focused
// button of a navigator) does not take that Return as well.
TEST(MenuCursorTest, AMenuOpenedByThisFramesKeyWaitsForTheNextPress) {
    GarageWorld garage;
    garage.Load(R"([
      {"name": "Panels", "components": [{"type": "MainUtility", "enabled": false},
        {"type": "UiNavigator", "fields": {"rows": ["Canvas/Open"]}}]},
      {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Open", "components": [{"type": "UIRect"}, {"type": "Button", "fields": {"onClick": [
          {"target": "Panels", "component": "MainUtility", "op": "SetTrue", "arg": "Canvas/Menu"}]}}]},
        {"name": "Menu", "components": [{"type": "MenuCursor", "fields": {"rows": ["Canvas/Menu/Row"]}}],
         "children": [{"name": "Row", "children": [
          {"name": "A", "components": [{"type": "UIRect"}, {"type": "Button", "fields": {"onClick": [
            {"target": "Panels", "component": "MainUtility", "op": "SetTrue", "arg": "Picked"}]}}]}]}]}]},
      {"name": "Picked", "active": false}])");
    auto press = [&](KeyCode key) {
        garage.world.engine.input().SetKeyState(key, true);
        garage.world.Step();
        garage.world.engine.input().SetKeyState(key, false);
        garage.world.Step();
    };
    garage.world.Object("Canvas/Menu").SetActive(false);  // it has run, and is closed now
    press(KeyCode::DownArrow);                            // the navigator's focus on Open
    // Open's onClick activates the menu in the frame where Return goes down. A cursor that took
    // the key in that same frame would press A and switch on Picked.
    press(KeyCode::Return);
    ASSERT_TRUE(garage.Active("Canvas/Menu"));
    EXPECT_FALSE(garage.Active("Picked")) << "the Return that opened the menu";
    press(KeyCode::Return);
    EXPECT_TRUE(garage.Active("Picked"));
}

}  // namespace
}  // namespace gw::test
