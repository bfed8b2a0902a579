// The time each window frame steps, and where F12 puts its pictures.

#include <gtest/gtest.h>

#include "platform/window/frame_clock.h"
#include "platform/window/screenshot_name.h"
#include "support/test_world.h"

namespace gw::test {
namespace {

// Play steps whole fixed frames as the clock goes on, so that a level played in the window
// repeats exactly from its recording: the pictures of a 60 Hz display carry 0, 1 or 2 of
// the 50 frames a second, and none is ever of another length.
TEST(FramePacerTest, PlayRunsAsManyFixedFramesAsTheClockOwesAndSlowsDownWhenBehind) {
    FramePacer pacer;
    int frames = 0;
    for (int i = 0; i < 60; ++i) frames += pacer.Due(1.0 / 60.0, 0.02);
    EXPECT_EQ(frames, 50);  // a second of a 60 Hz display

    FramePacer fast;
    frames = 0;
    for (int i = 0; i < 60; ++i) frames += fast.Due(1.0 / 60.0, 0.02, 2.0);
    EXPECT_EQ(frames, 100);  // a replay at twice the speed

    struct Case {
        double elapsed;
        int due;
    };
    const Case stalls[] = {
        {0.0, 0},
        {0.019, 0},
        {-1.0, 0},
        {0.05, 2},                 // two frames and a half owed: two now, the half kept
        {2.5, kMaxFramesPerLoop},  // a window dragged for seconds: the game slows down
    };
    for (const Case& c : stalls) {
        FramePacer p;
        EXPECT_EQ(p.Due(c.elapsed, 0.02), c.due) << c.elapsed;
    }
    FramePacer paused;
    paused.Due(0.015, 0.02);
    paused.Reset();
    EXPECT_EQ(paused.Due(0.015, 0.02), 0);  // time that stood still is not owed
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
