/*
 * Drives the pause menu through a small level scene and checks the panel, the on-screen controls,
 * the fade and the engine's time scale. LevelScene puts PauseMen and a fake driving input on one
 * object, and its fields point at canvas objects by path. Tests load that scene, advance time in
 * steps of 0.02 s, then act by the Escape key or by calling operations by name. Pausing works once
 * the three-second fade is over, so most tests step past it first. Retry and Exit replace the
 * scene on the following step, which is why some checks stand before that step and others after
 * it.
 */
#include <gtest/gtest.h>

#include <string>

#include "machine/input_type.h"
#include "menu_world.h"
#include "menus/pause_men.h"
#include "platform/core/registry.h"

namespace gw {

// Stands in for the driving input, which lives in the machine module: the pause menu only
// asks it for its mode.
class FakeDrivingInput : public Component, public DrivingInputMode {
  public:
    // The scene's "controlType" field overwrites this default when the level loads.
    InputType controllType = InputType::Keyboard;
    InputType inputType() const override { return controllType; }
};

// Registration lets the scene text create this component by type name and set its mode from a word
// such as "Mobile".
GW_REGISTER_COMPONENT(FakeDrivingInput) {
    t.field("controllType", &FakeDrivingInput::controllType);
}

namespace test {
namespace {

// The mode is spliced unescaped into the JSON and must be the name of an InputType value. Pause,
// Fade and Loading start inactive, so a test that finds one of them active knows the menu showed
// it.
std::string LevelScene(const std::string& mode) {
    return R"([
        {"name": "Machine", "components": [
            {"type": "FakeDrivingInput", "fields": {"controllType": ")" +
           mode + R"("}},
            {"type": "PauseMen", "fields": {
                "PauseMenu": "Canvas/Pause", "mobileControlls": "Canvas/Controls",
                "startFade": "Canvas/Fade", "LoadingText": "Canvas/Loading", "fadeTime": 3}}]},
        {"name": "Canvas", "children": [
            {"name": "Pause", "active": false},
            {"name": "Controls"},
            {"name": "Fade", "active": false},
            {"name": "Loading", "active": false, "components": [{"type": "Text"}]}]}])";
}

class PauseMenTest : public ::testing::Test {
  protected:
    // Garage is written but not loaded, so that Exit has a scene to go to. The assertions in here
    // end this helper, not the test that called it.
    void OpenLevel(const std::string& mode = "Mobile") {
        menu.WriteScene("Garage", R"([{"name": "GarageRoot"}])");
        ASSERT_TRUE(menu.LoadScene("insaat", LevelScene(mode)));
    }
    // Looked up on each call because a retry replaces the scene's objects; a reference kept from
    // before the reload would dangle.
    PauseMen& pause() { return *menu.world.Object("Machine").GetComponent<PauseMen>(); }
    float timeScale() { return menu.world.engine.time().timeScale; }
    double gameTime() { return menu.world.engine.time().time; }
    std::string loadingText() {
        return menu.world.Object("Canvas/Loading").GetComponent<Text>()->text;
    }
    void PressEscape() { menu.PressKey(KeyCode::Escape); }

    MenuWorld menu;
};

TEST_F(PauseMenTest, AtCreationTheFadeShowsAndKeyboardModeHidesTheOnScreenControls) {
    struct Case {
        const char* mode;
        bool controlsShown;
    };
    // Each mode gets its own world, and nothing is stepped: the fade and the controls must already
    // be right when the load returns.
    for (const Case& c : {Case{"Keyboard", false}, Case{"Mobile", true}}) {
        SCOPED_TRACE(c.mode);
        MenuWorld fresh;
        ASSERT_TRUE(fresh.LoadScene("insaat", LevelScene(c.mode)));
        EXPECT_TRUE(fresh.Active("Canvas/Fade"));
        EXPECT_EQ(fresh.Active("Canvas/Controls"), c.controlsShown);
    }
}

TEST_F(PauseMenTest, EscapeDuringTheFadeDoesNothingAndAfterItPausesTheGame) {
    OpenLevel();
    menu.world.Step(10);  // 0.2 s of the 3 s fade
    PressEscape();
    EXPECT_FALSE(menu.Active("Canvas/Pause"));
    EXPECT_EQ(timeScale(), 1);
    EXPECT_FALSE(pause().started);

    // Together with the ten steps above this makes at least 160 steps, or 3.2 s, which is past the
    // fade.
    menu.world.Step(150);
    EXPECT_TRUE(pause().started);
    EXPECT_FALSE(menu.Active("Canvas/Fade"));
    PressEscape();
    EXPECT_TRUE(menu.Active("Canvas/Pause"));
    EXPECT_EQ(timeScale(), 0);
    const double frozen = gameTime();
    menu.world.Step(50);
    EXPECT_EQ(gameTime(), frozen);  // every clock and timed wait stands still
}

TEST_F(PauseMenTest, TheFadeWaitsGameTimeFromATimeScaleOfOne) {
    // A level entered while the previous one was paused must not stay frozen.
    menu.world.engine.time().timeScale = 0;
    OpenLevel();
    // At 0.02 s a step, 149 steps stop just short of the 3 s fade. The two steps below reach 3.02
    // s, so the check does not hang on rounding at exactly 3 s.
    menu.world.Step(149);  // 2.98 s
    EXPECT_EQ(timeScale(), 1);
    EXPECT_FALSE(pause().started);
    EXPECT_TRUE(menu.Active("Canvas/Fade"));
    menu.world.Step(2);
    EXPECT_TRUE(pause().started);
    EXPECT_FALSE(menu.Active("Canvas/Fade"));
}

// Resume brings back what the pause covered, nothing more: controls that a finished or
// failed level took away stay away behind its panel.
TEST_F(PauseMenTest, ResumeRestoresTheOnScreenControlsAsTheyWereAtThePause) {
    struct Case {
        const char* mode;
        bool shownAtPause;
        bool shownAfter;
    };
    for (const Case& c : {Case{"Keyboard", false, false}, Case{"Mobile", true, true},
                          Case{"Mobile", false, false}}) {
        SCOPED_TRACE(std::string(c.mode) + (c.shownAtPause ? ", shown" : ", hidden"));
        MenuWorld fresh;
        ASSERT_TRUE(fresh.LoadScene("insaat", LevelScene(c.mode)));
        fresh.world.Step(160);
        // Sets what the pause has to remember. The third case hides the controls in Mobile mode,
        // so a Resume that went by the mode alone would wrongly show them.
        fresh.world.Object("Canvas/Controls").SetActive(c.shownAtPause);
        fresh.Call("Machine", "PauseMen", "Pause");
        ASSERT_EQ(fresh.world.engine.time().timeScale, 0);
        fresh.Call("Machine", "PauseMen", "Resume");
        EXPECT_EQ(fresh.Active("Canvas/Controls"), c.shownAfter);
        EXPECT_FALSE(fresh.Active("Canvas/Pause"));
        EXPECT_EQ(fresh.world.engine.time().timeScale, 1);
    }
}

TEST_F(PauseMenTest, ResumeWithoutAPauseShowsTheControlsInMobileMode) {
    OpenLevel("Mobile");
    menu.world.Object("Canvas/Controls").SetActive(false);
    // No pause has recorded a state here, so the driving input's mode decides and the hidden
    // controls come back.
    menu.Call("Machine", "PauseMen", "Resume");
    EXPECT_TRUE(menu.Active("Canvas/Controls"));
}

// The key that opened the pause panel closes it, as often as it is pressed.
TEST_F(PauseMenTest, EscapeTogglesBetweenPausedAndRunning) {
    OpenLevel();
    menu.world.Step(160);
    for (bool paused : {true, false, true, false}) {
        PressEscape();
        EXPECT_EQ(menu.Active("Canvas/Pause"), paused);
        EXPECT_EQ(timeScale(), paused ? 0 : 1);
    }
    // Pausing by key and resuming by button must leave Escape in step: a toggle that counted key
    // presses would take the next press for a resume.
    PressEscape();
    menu.Call("Machine", "PauseMen", "Resume");  // the Resume button (Return) resumes too
    PressEscape();
    EXPECT_TRUE(menu.Active("Canvas/Pause")) << "after a button resume Escape pauses again";
}

TEST_F(PauseMenTest, RetryReloadsTheSameLevelRunning) {
    menu.prefs.SetInt("TruckLevelID", 4);
    OpenLevel();
    menu.world.Step(160);
    menu.Call("Machine", "PauseMen", "Pause");
    menu.Call("Machine", "PauseMen", "Retry");
    // The old scene is still active here, so these checks see what Retry itself did to it: the
    // text is set, the panel is closed and time runs again.
    EXPECT_EQ(loadingText(), "Please Wait...");
    EXPECT_FALSE(menu.Active("Canvas/Pause"));
    EXPECT_EQ(timeScale(), 1);
    // One step lets the requested load swap the scene in. The empty loading text and the
    // unfinished fade below then belong to the new objects.
    menu.world.Step();
    EXPECT_EQ(menu.world.engine.scenes().activeSceneName(), "insaat");
    EXPECT_FALSE(pause().started);  // a new level, fading in again
    EXPECT_EQ(loadingText(), "");
    // A retry must leave the saved level choice alone, or another level would be played.
    EXPECT_EQ(menu.prefs.GetInt("TruckLevelID"), 4);
}

TEST_F(PauseMenTest, ExitShowsTheLoadingTextAndLoadsTheGarageRunning) {
    OpenLevel();
    menu.world.Step(160);
    menu.Call("Machine", "PauseMen", "Pause");
    menu.Call("Machine", "PauseMen", "Exit");
    // The text object is inactive in the scene, so Exit has to activate it as well as fill it in.
    EXPECT_TRUE(menu.Active("Canvas/Loading"));
    EXPECT_EQ(loadingText(), "Please Wait...");
    EXPECT_EQ(timeScale(), 1);
    menu.world.Step();
    EXPECT_EQ(menu.world.engine.scenes().activeSceneName(), "Garage");
}

TEST_F(PauseMenTest, PauseBeforeTheFadeEndsAndPanelOperations) {
    OpenLevel();
    // The operation obeys the same rule as the Escape key: during the fade it neither opens the
    // panel nor stops time.
    menu.Call("Machine", "PauseMen", "Pause");
    EXPECT_FALSE(menu.Active("Canvas/Pause"));
    EXPECT_EQ(timeScale(), 1);
    // SetFalse and SetTrue act on the object passed as their argument, as a button in a scene
    // would pass it.
    Handle<GameObject> controls = &menu.world.Object("Canvas/Controls");
    menu.Call("Machine", "PauseMen", "SetFalse", controls);
    EXPECT_FALSE(controls->activeSelf());
    menu.Call("Machine", "PauseMen", "SetTrue", controls);
    EXPECT_TRUE(controls->activeSelf());
}

// Without a driving input on its object the pause menu neither hides nor shows the controls.
TEST_F(PauseMenTest, WithoutADrivingInputTheControlsStayAsTheSceneHasThem) {
    // The controls start hidden, so a Resume that showed them would be noticed. The panel, fade
    // and loading text fields are left unset, and Pause and Resume must cope with that.
    ASSERT_TRUE(menu.LoadScene("insaat", R"([
        {"name": "Machine", "components": [{"type": "PauseMen", "fields": {
            "mobileControlls": "Controls", "fadeTime": 0.1}}]},
        {"name": "Controls", "active": false}])"));
    EXPECT_FALSE(menu.Active("Controls"));
    // Ten steps are 0.2 s, past the 0.1 s fade, so the Pause below is not turned away.
    menu.world.Step(10);
    menu.Call("Machine", "PauseMen", "Pause");
    menu.Call("Machine", "PauseMen", "Resume");
    EXPECT_FALSE(menu.Active("Controls"));
    EXPECT_EQ(timeScale(), 1);
}

}  // namespace
}  // namespace test
}  // namespace gw
