// The replay bar's buttons lie inside the bar, apart, at every window size, and a click
// finds the button under it.

#include <gtest/gtest.h>

#include "platform/window/replay_bar.h"

namespace gw::test {
namespace {

ImVec2 Centre(ImVec2 min, ImVec2 max) {
    return ImVec2((min.x + max.x) * 0.5f, (min.y + max.y) * 0.5f);
}

TEST(ReplayBarTest, AClickFindsTheButtonUnderItAtEveryWindowSize) {
    for (const ImVec2 screen :
         {ImVec2(1280, 720), ImVec2(640, 360), ImVec2(3840, 2160), ImVec2(400, 900)}) {
        SCOPED_TRACE(testing::Message() << screen.x << "x" << screen.y);
        const ReplayBarLayout l = LayoutReplayBar(screen);
        EXPECT_GE(l.min.x, 0);
        EXPECT_LE(l.max.x, screen.x);
        EXPECT_LE(l.max.y, screen.y);
        EXPECT_LT(l.playMax.x, l.fastMin.x);
        EXPECT_LT(l.fastMax.x, l.leaveMin.x);
        EXPECT_EQ(ReplayBarButtonAt(l, Centre(l.playMin, l.playMax)), ReplayBarButton::Play);
        EXPECT_EQ(ReplayBarButtonAt(l, Centre(l.fastMin, l.fastMax)), ReplayBarButton::Fast);
        EXPECT_EQ(ReplayBarButtonAt(l, Centre(l.leaveMin, l.leaveMax)), ReplayBarButton::Leave);
        // Between the buttons, and above the bar, nothing.
        EXPECT_EQ(ReplayBarButtonAt(
                      l, ImVec2((l.fastMax.x + l.leaveMin.x) * 0.5f, (l.min.y + l.max.y) * 0.5f)),
                  std::nullopt);
        EXPECT_EQ(ReplayBarButtonAt(l, ImVec2(screen.x * 0.5f, l.min.y - 5)), std::nullopt);
    }
}

}  // namespace
}  // namespace gw::test
