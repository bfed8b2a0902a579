// The time each window frame steps, and where F12 puts its pictures.

#include <gtest/gtest.h>

#include "platform/window/frame_clock.h"
#include "platform/window/screenshot_name.h"
#include "support/test_world.h"

namespace gw::test {
namespace {

// Checks the time step of a window frame and the naming of screenshot files. FrameSeconds gives
// the options' fixed dt when the run has a frame count, and otherwise the elapsed time held
// between 0 and 0.1 seconds. NewScreenshotPath adds a number when the folder already holds the
// name, so the test has to write each file before asking for the next.
TEST(FrameClockTest, RepeatableRunsStepTheFixedTimeAndPlayStepsRealTimeUpToATenth) {
    RunOptions play;
    RunOptions frames;
    frames.frames = 5;
    frames.dt = 0.04;
    struct Case {
        const RunOptions* options;
        double elapsed, expected;
    };
    const Case cases[] = {
        {&frames, 0.0, 0.04},  {&frames, 3.0, 0.04},  // a slow machine repeats the same run
        {&play, 0.016, 0.016}, {&play, 0.1, 0.1},
        {&play, 2.5, 0.1},  // a window dragged for seconds
        {&play, -0.001, 0.0},
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(FrameSeconds(*c.options, c.elapsed), c.expected) << c.elapsed;
    }
}

TEST(ScreenshotNameTest, NamedByLocalTimeAndNeverOverwritten) {
    // std::tm counts years from 1900 and months from 0, so tm_mon 2 becomes the 03 in the name.
    std::tm when{};
    when.tm_year = 2026 - 1900;
    when.tm_mon = 2;
    when.tm_mday = 4;
    when.tm_hour = 5;
    when.tm_min = 6;
    when.tm_sec = 7;
    EXPECT_EQ(ScreenshotFileName(when), "screenshot-20260304-050607.png");

    TempFolder dir;
    const auto first = NewScreenshotPath(dir.Path(), when);
    EXPECT_EQ(first, dir.Path() / "screenshot-20260304-050607.png");
    dir.Write(first.filename().string(), "png");
    const auto second = NewScreenshotPath(dir.Path(), when);
    EXPECT_EQ(second, dir.Path() / "screenshot-20260304-050607-2.png");
    dir.Write(second.filename().string(), "png");
    EXPECT_EQ(NewScreenshotPath(dir.Path(), when).filename(), "screenshot-20260304-050607-3.png");
}

}  // namespace
}  // namespace gw::test
