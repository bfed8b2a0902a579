#include <gtest/gtest.h>

#include <string>

#include "menu_world.h"
#include "platform/log/log.h"

namespace gw::test {
namespace {

// A level scene of `count` levels, all active in the file, so the loader must hide them, and
// the "all done" cards of the finish and failure panels, one hidden and one shown in the file.
std::string LevelScene(int count) {
    std::string levels, list;
    for (int i = 0; i < count; ++i) {
        const std::string name = "\"Levels/Level" + std::to_string(i) + "\"";
        levels += std::string(i ? ", " : "") + R"({"name": "Level)" + std::to_string(i) + "\"}";
        list += std::string(i ? ", " : "") + name;
    }
    return R"([{"name": "Levels", "children": [)" + levels + R"(]},
               {"name": "Finish", "children": [{"name": "AllDone", "active": false}]},
               {"name": "Failed", "children": [{"name": "AllDone"}]},
               {"name": "Loader", "components": [{"type": "LevelLoader", "fields": {
                   "lastLevelOnly": ["Finish/AllDone", "Failed/AllDone"], "Levels": [)" +
           list + "]}}]}]";
}

class LevelLoaderTest : public ::testing::Test {
  protected:
    // Loads the level scene and runs its first frame; the active levels by number.
    std::vector<int> ActiveLevelsAfterLoad(int count) {
        EXPECT_TRUE(menu.LoadScene("insaat", LevelScene(count)));
        menu.world.Step();
        std::vector<int> active;
        for (int i = 0; i < count; ++i) {
            if (menu.Active("Levels/Level" + std::to_string(i))) active.push_back(i);
        }
        return active;
    }
    MenuWorld menu;
};

TEST_F(LevelLoaderTest, OnlyTheStoredLevelIsActive) {
    menu.prefs.SetInt("TruckLevelID", 7);
    ScopedLogCapture log;
    EXPECT_EQ(ActiveLevelsAfterLoad(10), std::vector<int>{7});
    EXPECT_EQ(menu.prefs.GetInt("TruckLevelID"), 7);
    EXPECT_FALSE(log.Contains("LevelLoader"));
}

TEST_F(LevelLoaderTest, AFreshStorePlaysTheFirstLevel) {
    EXPECT_EQ(ActiveLevelsAfterLoad(3), std::vector<int>{0});
}

// A store edited by hand, or a Continue on the last level, must still show one level, and
// the clamped number is written back so the stars and best time go to the level played.
TEST_F(LevelLoaderTest, AStoredNumberOutsideTheListIsClampedWrittenBackAndWarned) {
    struct Case {
        int stored;
        int played;
    };
    for (const Case& c : {Case{10, 9}, Case{57, 9}, Case{-1, 0}, Case{-40, 0}}) {
        SCOPED_TRACE("TruckLevelID " + std::to_string(c.stored));
        MenuWorld fresh;
        fresh.prefs.SetInt("TruckLevelID", c.stored);
        ScopedLogCapture log;
        ASSERT_TRUE(fresh.LoadScene("insaat", LevelScene(10)));
        fresh.world.Step();
        for (int i = 0; i < 10; ++i) {
            EXPECT_EQ(fresh.Active("Levels/Level" + std::to_string(i)), i == c.played) << i;
        }
        EXPECT_EQ(fresh.prefs.GetInt("TruckLevelID"), c.played);
        EXPECT_TRUE(log.Contains("TruckLevelID " + std::to_string(c.stored)));
    }
}

// However many levels the list holds, only its last one shows the card; a stored number past
// the end plays the last level, card and all.
TEST_F(LevelLoaderTest, TheAllDoneCardShowsOnTheLastLevelOfTheListAlone) {
    struct Case {
        int count;
        int stored;
        bool card;
    };
    for (const Case& c : {Case{24, 23, true}, Case{32, 23, false}, Case{32, 31, true},
                          Case{32, 40, true}, Case{1, 0, true}}) {
        SCOPED_TRACE(std::to_string(c.count) + " levels, TruckLevelID " + std::to_string(c.stored));
        MenuWorld fresh;
        fresh.prefs.SetInt("TruckLevelID", c.stored);
        ASSERT_TRUE(fresh.LoadScene("insaat", LevelScene(c.count)));
        fresh.world.Step();
        EXPECT_EQ(fresh.Active("Finish/AllDone"), c.card);
        EXPECT_EQ(fresh.Active("Failed/AllDone"), c.card);
    }
}

TEST_F(LevelLoaderTest, ASceneWithoutLevelsWarnsAndLeavesTheStoreAlone) {
    menu.prefs.SetInt("TruckLevelID", 4);
    ScopedLogCapture log;
    EXPECT_TRUE(ActiveLevelsAfterLoad(0).empty());
    EXPECT_TRUE(log.Contains("no levels"));
    EXPECT_EQ(menu.prefs.GetInt("TruckLevelID"), 4);
}

}  // namespace
}  // namespace gw::test
