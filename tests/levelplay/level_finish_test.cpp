// The finish of a cargo or route level: the object a goal shows wins the level through the
// level's manager, with the awards, the unlock and the finish panel of a parking win.

#include <gtest/gtest.h>

#include <string>

#include "level_world.h"
#include "levelplay/level_finish.h"
#include "levelplay/success.h"
#include "platform/log/log.h"

namespace gw::test {
namespace {

// Hidden, as a level's finish object waits for its goal.
GameObject& AddFinish(LevelWorld& level) {
    GameObject& finish = level.world.engine.CreateObject("Finish");
    finish.SetActive(false);
    finish.AddComponent<LevelFinish>();
    return finish;
}

// Level 24 is the newest, as when the parking levels are all done.
void StartNewestLevel(LevelWorld& level) {
    level.prefs.SetInt("TruckLevelID", 24);
    level.prefs.SetInt("TruckLevelNum", 25);
    level.Begin();
    level.RunSeconds(1);
}

TEST(LevelFinishTest, ShowingTheFinishWinsAsAParkingWinAndNextPlaysTheNextLevel) {
    struct Case {
        int hits;
        const char* starDisplay;  // null: no stars, and none stored
        int coins;
    };
    for (const Case& c : {Case{0, "Canvas/FinishMenu/Star3", 3},
                          Case{1, "Canvas/FinishMenu/Star2", 2}, Case{3, nullptr, 0}}) {
        SCOPED_TRACE(std::to_string(c.hits) + " hits");
        LevelWorld level;
        GameObject& finish = AddFinish(level);
        level.manager().CollisionCount = c.hits;
        StartNewestLevel(level);
        EXPECT_FALSE(level.Active("Canvas/FinishMenu")) << "no parking flag is ever set";

        finish.SetActive(true);
        EXPECT_TRUE(level.Active("Canvas/FinishMenu"));
        EXPECT_FALSE(level.Active("Canvas/Controller"));
        EXPECT_TRUE(level.PlayerFrozen());
        if (c.starDisplay) {
            EXPECT_TRUE(level.Active(c.starDisplay));
        }
        EXPECT_EQ(level.Int("Star24"), c.starDisplay ? 3 - c.hits : 0);
        EXPECT_EQ(level.Int("Coins"), c.coins);
        EXPECT_EQ(level.Int("TotalPassed"), 1);
        EXPECT_EQ(level.Int("PassedLevels"), 1);
        EXPECT_EQ(level.Int("TruckLevelNum"), 26) << "the next level is open in the selection";

        level.world.Object("Canvas/Buttons").GetComponent<Success>()->Continue();
        level.RunFrames(1);
        EXPECT_EQ(level.Int("TruckLevelID"), 25);
        EXPECT_FALSE(level.Active("Canvas/FinishMenu")) << "the scene was loaded again";
    }
}

// A goal shows its finish again with every load past the needed number; a level that ended
// another way keeps its end.
TEST(LevelFinishTest, ALevelEndsOnceWhicheverWayItEnded) {
    struct Case {
        const char* what;
        void (*endFirst)(LevelWorld&);
        bool finishPanel, failurePanel;
        int passed;
    };
    const Case cases[] = {
        {"the finish shown a second time",
         [](LevelWorld& level) { level.world.Object("Finish").SetActive(true); }, true, false, 1},
        {"the clock at zero",
         [](LevelWorld& level) {
             level.manager().timeLimit = true;
             level.manager().seconds = 0;
             level.RunFrames(1);
         },
         false, true, 0},
        {"the fourth hit",
         [](LevelWorld& level) {
             level.manager().CollisionCount = 3;
             level.Hit("Cone1");
             level.RunFrames(1);
         },
         false, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LevelWorld level;
        GameObject& finish = AddFinish(level);
        StartNewestLevel(level);
        c.endFirst(level);
        finish.SetActive(false);
        const int coins = level.Int("Coins");
        ScopedLogCapture log;
        finish.SetActive(true);
        EXPECT_EQ(level.Active("Canvas/FinishMenu"), c.finishPanel);
        EXPECT_EQ(level.Active("Canvas/FailedMenu"), c.failurePanel);
        EXPECT_EQ(level.Int("TotalPassed"), c.passed);
        EXPECT_EQ(level.Int("Coins"), coins);
        EXPECT_EQ(level.Int("TruckLevelNum"), 25 + c.passed);
    }
}

// The level's own clock, when it has one, gives the best time as in a parking level; without
// one the time the level took does.
TEST(LevelFinishTest, TheBestTimeIsTheTimeLeftOnTheLevelsClockWhenItHasOne) {
    for (bool clock : {true, false}) {
        SCOPED_TRACE(clock ? "a clock" : "no clock");
        LevelWorld level;
        GameObject& finish = AddFinish(level);
        level.manager().timeLimit = clock;
        level.manager().minutes = 2;
        level.manager().seconds = 30;
        StartNewestLevel(level);
        finish.SetActive(true);
        EXPECT_TRUE(level.Active("Canvas/FinishMenu/Best"));
        EXPECT_TRUE(level.Active("Canvas/FinishMenu/Current"));
        if (!clock) {
            EXPECT_EQ(level.prefs.GetFloat("TruckMinutes24"), 0);
            EXPECT_LT(level.prefs.GetFloat("TruckSeconds24"), 5);
            EXPECT_EQ(level.TextOf("Canvas/FinishMenu/Current").rfind("Time : 00:0", 0), 0u);
            continue;
        }
        EXPECT_EQ(level.prefs.GetFloat("TruckMinutes24"), 2);
        EXPECT_NEAR(level.prefs.GetFloat("TruckSeconds24"), 29, 0.05);
        EXPECT_EQ(level.TextOf("Canvas/FinishMenu/Current"), "Current Time : 02:28");
    }
}

}  // namespace
}  // namespace gw::test
