// Losing the window's focus pauses the game for play, never for runs that must repeat.

#include <gtest/gtest.h>

#include <vector>

#include "platform/core/engine.h"
#include "platform/prefs/memory_prefs.h"
#include "platform/window/focus_pause.h"
#include "platform/window/window_host.h"
#include "support/test_world.h"

namespace gw::test {
namespace {

// Checks which run options let a lost focus pause the game, how FocusPause passes focus changes on
// to the engine, and which window sizes are offered for a display. PauseListener keeps the
// OnApplicationPause calls in order, so a test can tell one notification from two, which the
// engine's paused flag alone would not show. FocusPause takes a switch at construction, and
// SetWanted adds the game's own setting on top of it; pausing needs both.
struct PauseListener : Component {
    std::vector<bool> heard;
    void OnApplicationPause(bool paused) override { heard.push_back(paused); }
};

TEST(FocusPauseTest, OnlyPlayPausesAndTheFlagTurnsItOff) {
    struct Case {
        const char* what;
        RunOptions options;
        bool pauses;
    };
    // Left at its defaults, this is the play run. The other cases each change one field of it, so
    // a failure points at that field.
    RunOptions play;
    RunOptions flag;
    flag.noFocusPause = true;
    RunOptions frames;
    frames.frames = 60;
    RunOptions seconds;
    seconds.seconds = 2.0;
    RunOptions picture;
    picture.screenshot = "shot.png";
    RunOptions script;
    script.script = "s.json";
    const Case cases[] = {{"play", play, true},
                          {"--no-focus-pause", flag, false},
                          {"--frames", frames, false},
                          {"--seconds", seconds, false},
                          {"--screenshot", picture, false},
                          {"--script", script, false}};
    for (const Case& c : cases) EXPECT_EQ(FocusPause::EnabledFor(c.options), c.pauses) << c.what;
}

TEST(FocusPauseTest, LosingFocusPausesOnceAndRegainingResumes) {
    MemoryPrefs prefs;
    TestWorld world(&prefs);
    auto* listener = world.engine.CreateObject("Listener").AddComponent<PauseListener>();
    FocusPause focus(world.engine, true);

    focus.OnFocusChanged(false);
    focus.OnFocusChanged(false);  // SDL may repeat itself
    EXPECT_TRUE(focus.paused());
    EXPECT_TRUE(world.engine.paused());
    focus.OnFocusChanged(true);
    EXPECT_FALSE(focus.paused());
    EXPECT_FALSE(world.engine.paused());
    // Two losses in a row gave a single true, so the repeat was not passed on.
    EXPECT_EQ(listener->heard, (std::vector<bool>{true, false}));
    // A focus gained at start, before anything was lost, changes nothing.
    focus.OnFocusChanged(true);
    EXPECT_EQ(listener->heard.size(), 2u);
}

TEST(FocusPauseTest, SwitchedOffItNeverPauses) {
    TestWorld world;
    auto* listener = world.engine.CreateObject("Listener").AddComponent<PauseListener>();
    FocusPause focus(world.engine, false);
    focus.OnFocusChanged(false);
    EXPECT_FALSE(focus.paused());
    EXPECT_FALSE(world.engine.paused());
    EXPECT_TRUE(listener->heard.empty());
}

TEST(FocusPauseTest, TheGamesSettingTurnsItOffAndOnButNeverPastTheFlag) {
    TestWorld world;
    FocusPause focus(world.engine, true);
    focus.OnFocusChanged(false);
    focus.SetWanted(false);  // switched off while paused: the game goes on at once
    EXPECT_FALSE(world.engine.paused());
    // With the setting off, a further loss leaves the game running.
    focus.OnFocusChanged(false);
    EXPECT_FALSE(focus.paused());
    focus.SetWanted(true);
    // The loss is sent again once the setting is back on; the test does not rely on
    // SetWanted(true) pausing by itself.
    focus.OnFocusChanged(false);
    EXPECT_TRUE(focus.paused());

    // The first FocusPause still holds this engine paused, so the check below asks the second one
    // for its own state.
    FocusPause flagged(world.engine, false);
    flagged.SetWanted(true);
    flagged.OnFocusChanged(false);
    EXPECT_FALSE(flagged.paused());
}

TEST(WindowHostTest, TheStartSizeThenTheCommonSizesThatFitThenFullScreen) {
    using Modes = std::vector<DisplayMode>;
    const DisplayMode full{0, 0, true};
    const DisplayMode start{1280, 720};
    // The start size comes first and is not repeated among the common ones. 1920 x 1080 drops out
    // because 1080 is more than the 1050 available.
    EXPECT_EQ(WindowSizesFitting(start, 1920, 1050),
              (Modes{start, {1024, 576}, {1366, 768}, {1600, 900}, full}));
    // 1280 x 720 is listed here since it is not the start size, and 1920 x 1080 fits exactly, so
    // the limit is inclusive.
    EXPECT_EQ(
        WindowSizesFitting({1000, 700}, 1920, 1080),
        (Modes{
            {1000, 700}, {1024, 576}, {1280, 720}, {1366, 768}, {1600, 900}, {1920, 1080}, full}));
    // A start size larger than a small display is held to it.
    EXPECT_EQ(WindowSizesFitting(start, 800, 560), (Modes{{800, 560}, full}));
    EXPECT_EQ(WindowSizesFitting(start, 1280, 720).back().Label(), "Full screen");
    EXPECT_EQ(WindowSizesFitting(start, 1280, 720)[0].Label(), "1280 x 720");
}

}  // namespace
}  // namespace gw::test
