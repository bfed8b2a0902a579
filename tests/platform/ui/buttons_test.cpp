/*
 * Drives buttons, hold buttons and toggles with simulated fingers, keys and script calls, and
 * checks which events come out. Each test loads a small canvas from JSON whose events call
 * operations on a UiProbe. UiProbe::Take() hands back the recorded calls in order and empties the
 * record, so each check sees just what happened since the previous Take. A test that skips a Take
 * therefore carries earlier calls into its next check.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/log/log.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/hold_button.h"
#include "platform/ui/toggle.h"
#include "ui_world.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace gw::test {
namespace {

// The widgets in this file are placed by At(100, 100, 200, 80), which spans 100 to 300 across and
// 100 to 180 up. This point falls inside that span and the next one far outside it.
const glm::vec2 kInside{150, 140};
const glm::vec2 kOutside{600, 500};

class ButtonTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Two listeners, one with a fixed argument, show both that a click calls them in list
        // order and that the 7 arrives. The label is a raycast target on top of the button, so the
        // touches in these tests land on it first.
        ui.LoadCanvas(R"([{"name": "Go", "components": [)" + At(100, 100, 200, 80) +
                      R"(, {"type": "Button", "fields": {"keys": ["Return", "Space"], "onClick": [
                          {"target": "Probe", "component": "UiProbe", "op": "Ping"},
                          {"target": "Probe", "component": "UiProbe", "op": "TakeInt", "arg": 7}]}}],
                        "children": [{"name": "Label", "components": [
                            {"type": "Text", "fields": {"text": "Go", "raycastTarget": true}}]}]}])");
    }
    Button& button() { return ui.Get<Button>("Canvas/Go"); }
    UiWorld ui;
};

TEST_F(ButtonTest, ATapThatStaysOnTheButtonClicksOnTheLift) {
    ui.Down(kInside);
    EXPECT_THAT(UiProbe::Take(), IsEmpty());
    EXPECT_TRUE(button().isPressed());
    // (180, 150) is still within the button, so a finger that wanders a little keeps its click.
    ui.Move(kInside + glm::vec2(30, 10));
    ui.Up(kInside + glm::vec2(30, 10));
    EXPECT_THAT(UiProbe::Take(), ElementsAre("Ping", "int:7"));
    EXPECT_FALSE(button().isPressed());
    ui.Step(3);
    EXPECT_THAT(UiProbe::Take(), IsEmpty());
}

// Both halves of a click must fall on the button: the first gesture starts on it and ends off it,
// the second does the reverse. One Take at the end covers both.
TEST_F(ButtonTest, NoClickWhenTheFingerLiftsElsewhereOrCameFromElsewhere) {
    ui.Down(kInside);
    ui.Move(kOutside);
    ui.Up(kOutside);
    ui.Down(kOutside);
    ui.Move(kInside);
    ui.Up(kInside);
    EXPECT_THAT(UiProbe::Take(), IsEmpty());
}

TEST_F(ButtonTest, ALabelThatCatchesTouchesPassesThemToItsButton) {
    ui.Tap({200, 140});  // the label covers the whole button
    EXPECT_THAT(UiProbe::Take(), ElementsAre("Ping", "int:7"));
}

TEST_F(ButtonTest, ScriptedClicksAndKeysPressIt) {
    Clickable& clickable = button();
    clickable.Click();
    EXPECT_THAT(UiProbe::Take(), ElementsAre("Ping", "int:7"));

    // A key clicks as it goes down, whereas a finger clicks as it lifts.
    ui.Key(KeyCode::Return, true);
    EXPECT_THAT(UiProbe::Take(), ElementsAre("Ping", "int:7"));
    ui.Step(3);  // held: no repeat
    ui.Key(KeyCode::Return, false);
    EXPECT_THAT(UiProbe::Take(), IsEmpty());
    ui.Key(KeyCode::Space, true);
    EXPECT_THAT(UiProbe::Take(), ElementsAre("Ping", "int:7"));
    // A is not among the button's keys. Space is still down here, so this also shows that another
    // key's press does not repeat the click.
    ui.Key(KeyCode::A, true);
    EXPECT_THAT(UiProbe::Take(), IsEmpty());
}

TEST_F(ButtonTest, ANonInteractableButtonIgnoresFingersKeysAndScriptsButStillCovers) {
    button().interactable = false;
    ui.Down(kInside);
    EXPECT_TRUE(ui.ui().PointerOverUi());  // it still hides the 3D view behind it
    ui.Up(kInside);
    ui.Key(KeyCode::Return, true);
    // The capture has to exist before Click, because the refusal is logged during that call.
    ScopedLogCapture log;
    button().Click();
    EXPECT_THAT(UiProbe::Take(), IsEmpty());
    EXPECT_TRUE(log.Contains("click on Canvas/Go ignored"));
}

TEST_F(ButtonTest, MadeNonInteractableWhilePressedItDoesNotClick) {
    ui.Down(kInside);
    button().interactable = false;
    // This frame runs while the flag is off. Without it the flag would be back on before the
    // button had an update in which to notice, and the lift could count as a click.
    ui.Step();
    button().interactable = true;
    ui.Up(kInside);
    EXPECT_THAT(UiProbe::Take(), IsEmpty());
}

class HoldButtonTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Press and release call different operations, so the record shows which came first: Ping
        // for down, Pong for up.
        ui.LoadCanvas(R"([{"name": "Pedal", "components": [)" + At(100, 100, 200, 80) +
                      R"(, {"type": "HoldButton", "fields": {"keys": ["W", "UpArrow"],
                          "onPress": [{"target": "Probe", "component": "UiProbe", "op": "Ping"}],
                          "onRelease": [{"target": "Probe", "component": "UiProbe", "op": "Pong"}]}}]}])");
    }
    HoldButton& pedal() { return ui.Get<HoldButton>("Canvas/Pedal"); }
    UiWorld ui;
};

TEST_F(HoldButtonTest, AFingerHoldsItUntilItLiftsAnywhere) {
    ui.Down(kInside);
    EXPECT_THAT(UiProbe::Take(), ElementsAre("Ping"));
    EXPECT_TRUE(pedal().isHeld());
    ui.Move(kOutside);  // sliding off keeps the pedal down
    ui.Step(5);
    EXPECT_THAT(UiProbe::Take(), IsEmpty());
    ui.Up(kOutside);
    EXPECT_THAT(UiProbe::Take(), ElementsAre("Pong"));
    EXPECT_FALSE(pedal().isHeld());
}

TEST_F(HoldButtonTest, APedalGoingWithItsSceneTellsNobody) {
    ui.Down(kInside);
    // Throws away the Ping of the press, leaving the last check to see just what the destruction
    // causes.
    UiProbe::Take();
    // Destroying a held pedal raises no onRelease, unlike hiding it, which does. Listeners may be
    // going away with the same scene.
    ui.world.engine.Destroy(&ui.Object("Canvas"));
    ui.Step();
    EXPECT_THAT(UiProbe::Take(), IsEmpty());
}

TEST_F(HoldButtonTest, KeysHoldItAndAQuickTapStillPressesAndReleases) {
    ui.Key(KeyCode::W, true);
    ui.Step(3);
    EXPECT_THAT(UiProbe::Take(), ElementsAre("Ping"));
    ui.Key(KeyCode::W, false);
    EXPECT_THAT(UiProbe::Take(), ElementsAre("Pong"));

    // Down and up between two frames.
    ui.world.engine.input().SetKeyState(KeyCode::UpArrow, true);
    // When the frame runs, the key already reads as up, so looking at its held state alone would
    // miss the tap. One Step has to deliver both events.
    ui.world.engine.input().SetKeyState(KeyCode::UpArrow, false);
    ui.Step();
    EXPECT_THAT(UiProbe::Take(), ElementsAre("Ping", "Pong"));
}

TEST_F(HoldButtonTest, FingerKeysAndScriptTogetherReleaseOnlyWhenTheLastLetsGo) {
    ui.Down(kInside);
    ui.Key(KeyCode::W, true);
    // A script's Press counts as one more holder beside the finger and the key. It raises no
    // second Ping, since the pedal is already down.
    pedal().Press();
    ui.Up(kInside);
    ui.Key(KeyCode::W, false);
    // Two of the three holders have let go by now, yet there is no Pong, because the script still
    // holds.
    EXPECT_THAT(UiProbe::Take(), ElementsAre("Ping"));
    pedal().Release();
    EXPECT_THAT(UiProbe::Take(), ElementsAre("Pong"));
    pedal().Release();  // not held: nothing
    EXPECT_THAT(UiProbe::Take(), IsEmpty());
}

TEST_F(HoldButtonTest, HidingItOrItsCanvasReleasesIt) {
    ui.Down(kInside);
    // Hiding the object releases it at once: the check below runs without a Step in between.
    ui.Object("Canvas/Pedal").SetActive(false);
    EXPECT_THAT(UiProbe::Take(), ElementsAre("Ping", "Pong"));
    // The finger that was down when the pedal vanished lifts now. A second Pong from it would turn
    // up in the next Take.
    ui.Up(kInside);
    ui.Object("Canvas/Pedal").SetActive(true);

    ui.Key(KeyCode::W, true);
    ui.Get<Canvas>("Canvas").SetEnabled(false);
    // Disabling the canvas, unlike hiding the object, is given a frame before the release is
    // checked.
    ui.Step();
    EXPECT_THAT(UiProbe::Take(), ElementsAre("Ping", "Pong"));
    ui.Step(2);  // the key is still down, but the closed canvas takes no input
    EXPECT_THAT(UiProbe::Take(), IsEmpty());
}

TEST(ToggleTest, TapsFlipItAndReportTheNewState) {
    UiWorld ui;
    ui.LoadCanvas(R"([{"name": "Sound", "components": [)" + At(100, 100, 200, 80) +
                  R"(, {"type": "Toggle", "fields": {"isOn": true, "onValueChanged": [
                      {"target": "Probe", "component": "UiProbe", "op": "TakeBool"}]}}]}])");
    Toggle& toggle = ui.Get<Toggle>("Canvas/Sound");
    EXPECT_TRUE(toggle.isOn);
    ui.Tap(kInside);
    EXPECT_FALSE(toggle.isOn);
    ui.Tap(kInside);
    // The third flip: the toggle starts on and goes off, on, off, which gives the three values
    // expected below.
    static_cast<Clickable&>(toggle).Click();
    EXPECT_THAT(UiProbe::Take(), ElementsAre("bool:false", "bool:true", "bool:false"));

    toggle.SetIsOn(false);  // unchanged: nothing to report
    // Changes the value for real but raises no event, for code that sets a toggle to match a
    // stored setting.
    toggle.SetIsOnWithoutNotify(true);
    EXPECT_THAT(UiProbe::Take(), IsEmpty());
    EXPECT_TRUE(toggle.isOn);
}

}  // namespace
}  // namespace gw::test
