// The elapsed-time display: minutes, seconds and hundredths of game time since the start.

#include <gtest/gtest.h>

#include "levelplay/timer.h"
#include "platform/ui/text.h"
#include "support/test_world.h"

namespace gw::test {
namespace {

// Minutes take whatever whole minutes there are and may outgrow two digits: 75.5 seconds is 1
// minute, 15 seconds and 50 hundredths, while 6000.5 seconds is 100 minutes and 50 hundredths.
TEST(TimerTest, ShowsMinutesSecondsAndHundredthsWithoutWrappingMinutesIntoHours) {
    struct Case {
        double seconds;
        const char* shown;
        int minutes, wholeSeconds, hundredths;
    };
    const Case cases[] = {
        {0, "00 : 00 : 00", 0, 0, 0},          {65.25, "01 : 05 : 25", 1, 5, 25},
        {75.5, "01 : 15 : 50", 1, 15, 50},     {3600, "60 : 00 : 00", 60, 0, 0},
        {6000.5, "100 : 00 : 50", 100, 0, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        TestWorld world;
        // Without these steps the game clock would stand near zero at the load, and a timer that
        // counted from the start of the game would pass too.
        world.Step(3);  // the game has run a while before the level loads
        ASSERT_TRUE(world.Load(R"({"objects": [
            {"name": "Clock", "components": [{"type": "Text"}]},
            {"name": "Level", "components": [{"type": "Timer", "fields": {"timerLabel": "Clock"}}]}]})"));
        world.Step();
        auto* timer = world.Object("Level").GetComponent<Timer>();
        EXPECT_EQ(world.Object("Clock").GetComponent<Text>()->text, "00 : 00 : 00");
        // The whole time passes in a single long step. The zero row takes no step, so it checks
        // the reading of the first frame again.
        if (c.seconds > 0) world.Step(1, c.seconds);
        EXPECT_EQ(world.Object("Clock").GetComponent<Text>()->text, c.shown);
        EXPECT_EQ(timer->minutes, c.minutes);
        EXPECT_EQ(timer->seconds, c.wholeSeconds);
        EXPECT_EQ(timer->fraction, c.hundredths);
    }
}

}  // namespace
}  // namespace gw::test
