/*
 * Checks the helpers that build per-level keys and move the level numbers held in a prefs store.
 * The sums saturate: they stop at the ends of int and at a given floor, and the two Move functions
 * are tested for the same behaviour on an in-memory store.
 */
#include <climits>

#include <gtest/gtest.h>

#include "levelplay/saved_game.h"
#include "platform/prefs/memory_prefs.h"

namespace gw {
namespace {

TEST(SavedGameTest, LevelKeysPutTheNumberLast) {
    EXPECT_EQ(LevelKey(keys::kStar, 4), "Star4");
    EXPECT_EQ(LevelKey(keys::kBestMinutes, 10), "TruckMinutes10");
    EXPECT_EQ(LevelKey(keys::kBestSeconds, 0), "TruckSeconds0");
}

TEST(SavedGameTest, SumsStopAtTheEndsOfTheRange) {
    struct Case {
        int value, amount, floor, sum;
    };
    // The floor applies to the result whatever the sign of the amount: -7 + 1 is -6, which is
    // raised to the floor 0.
    const Case cases[] = {
        {1400, 3, INT_MIN, 1403},
        {INT_MAX - 1, 3, INT_MIN, INT_MAX},
        {INT_MAX, INT_MAX, INT_MIN, INT_MAX},
        {INT_MIN, -1, INT_MIN, INT_MIN},
        {5, -10, 0, 0},
        {29, -10, 0, 19},
        {6, -10, 1, 1},
        {-7, 1, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SaturatingAdd(c.value, c.amount, c.floor), c.sum)
            << c.value << " + " << c.amount << " (floor " << c.floor << ")";
    }
}

TEST(SavedGameTest, LevelNumbersStayWhereTheLoaderCanUseThem) {
    MemoryPrefs prefs;
    MoveLevelToPlay(prefs, -10);   // absent: 0, and stays 0
    MoveHighestLevel(prefs, -10);  // absent: 0, held at 1
    EXPECT_EQ(prefs.GetInt("TruckLevelID"), 0);
    EXPECT_EQ(prefs.GetInt("TruckLevelNum"), 1);

    prefs.SetInt("TruckLevelID", INT_MAX);
    prefs.SetInt("TruckLevelNum", INT_MAX);
    MoveLevelToPlay(prefs, 1);
    MoveHighestLevel(prefs, 1);
    EXPECT_EQ(prefs.GetInt("TruckLevelID"), INT_MAX);
    EXPECT_EQ(prefs.GetInt("TruckLevelNum"), INT_MAX);
}

}  // namespace
}  // namespace gw
