// The three cargo goals on the real physics: which loads each counts, the count they share
// under "sayi", completion, closing, switching the controls off and starting afresh.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cargo_world.h"
#include "platform/log/log.h"
#include "platform/physics/box_collider.h"

namespace gw::test {
namespace {

// The lines the goals write, in order.
std::vector<std::string> GoalLines(const ScopedLogCapture& log) {
    std::vector<std::string> lines;
    for (const LogLine& line : log.Lines()) {
        if (line.text.starts_with("Kargo") || line.text.starts_with("Level Tamam"))
            lines.push_back(line.text);
    }
    return lines;
}

TEST(CargoGoalTest, EachGoalCountsTheTagsOfItsTableAndTheFirstCargoClosesTwoOfThem) {
    struct Case {
        const char* goal;
        const char* load;
        bool counts;
        bool closes;
    };
    const Case cases[] = {
        {"kargo", "Crate1", true, true},          {"kargo", "Trailer1", false, false},
        {"kargo", "Rubble1", true, false},        {"kargodozer", "Crate1", true, true},
        {"kargodozer", "Trailer1", true, false},  {"kargodozer", "Rubble1", true, false},
        {"kargosistem1", "Crate1", true, false},  {"kargosistem1", "Trailer1", true, false},
        {"kargosistem1", "Rubble1", true, false},
    };
    for (const Case& c : cases) {
        for (const char* ignored : {"Stranger", "Machine"}) {
            SCOPED_TRACE(std::string(c.goal) + " with " + c.load);
            CargoWorld level(c.goal, "kargosistem1", 5);
            ScopedLogCapture log;
            level.MoveInto(ignored, "GoalA");
            EXPECT_EQ(level.Count(), 0) << ignored;
            level.MoveInto(c.load, "GoalA");
            level.RunFrames(1);
            EXPECT_EQ(level.Goal("GoalA").sayi, c.counts ? 1 : 0);
            EXPECT_EQ(level.Count(), c.counts ? 1 : 0);
            EXPECT_EQ(GoalLines(log), c.counts ? std::vector<std::string>{"Kargo Bırakıldı1"}
                                               : std::vector<std::string>{});
            const bool open = level.world.Object("Levels/Level0/GoalA").GetComponent<BoxCollider>();
            EXPECT_EQ(open, !c.closes);
            EXPECT_FALSE(level.Active("Canvas/FinishA"));
        }
    }
}

TEST(CargoGoalTest, AKargoGoalTakesItsFirstCargoAndThenNothing) {
    CargoWorld level("kargo", "kargosistem1", 1);
    ScopedLogCapture log;
    ASSERT_TRUE(level.Active("Levels/Level0/Arrow"));
    level.MoveInto("Crate1", "GoalA");
    EXPECT_FALSE(level.Active("Levels/Level0/Arrow"));
    EXPECT_EQ(level.Count(), 1);
    EXPECT_TRUE(level.Active("Canvas/FinishA"));
    // More loads arrive later: the goal has no volume left.
    level.MoveOut("Crate1");
    level.MoveInto("Rubble1", "GoalA");
    level.MoveInto("Crate1", "GoalA");
    level.RunFrames(5);
    EXPECT_EQ(level.Goal("GoalA").sayi, 1);
    EXPECT_EQ(GoalLines(log), (std::vector<std::string>{"Kargo Bırakıldı1", "Level Tamamlandı"}));
}

TEST(CargoGoalTest, LoadsArrivingWithTheFirstCargoInOneStepAreNotCountedByAClosingGoal) {
    for (const char* goal : {"kargo", "kargodozer"}) {
        SCOPED_TRACE(goal);
        CargoWorld level(goal, "kargosistem1", 3);
        // Crate1 has the lowest id of the three, so the step reports it first.
        level.Place("Crate1", "GoalA");
        level.Place("Crate2", "GoalA");
        level.Place("Rubble1", "GoalA");
        level.RunFrames(3);
        EXPECT_EQ(level.Count(), 1);
    }
}

TEST(CargoGoalTest, AKargoGoalLeavesLoadsOnATrailerAlone) {
    CargoWorld level("kargo", "kargosistem1", 1);
    ScopedLogCapture log;
    level.MoveInto("Trailer1", "GoalA");
    level.RunFrames(5);
    EXPECT_EQ(level.Count(), 0);
    EXPECT_TRUE(level.Active("Levels/Level0/Arrow"));
    EXPECT_FALSE(level.Active("Canvas/FinishA"));
    EXPECT_TRUE(GoalLines(log).empty());
    // Still open: the crate that follows is the one it takes.
    level.MoveInto("Crate1", "GoalA");
    EXPECT_EQ(level.Count(), 1);
    EXPECT_FALSE(level.Active("Levels/Level0/Arrow"));
}

TEST(CargoGoalTest, TwoGoalsShareTheCountAndOnlyTheOneThatReceivesTheLastPieceCompletes) {
    CargoWorld level("kargosistem1", "kargosistem1", 2);
    ScopedLogCapture log;
    level.MoveInto("Crate1", "GoalA");
    level.RunFrames(25);
    EXPECT_EQ(level.Goal("GoalA").sayi, 1);
    EXPECT_EQ(level.Goal("GoalB").sayi, 1);  // read back from the shared count
    EXPECT_FALSE(level.Active("Canvas/FinishA"));
    level.MoveInto("Crate2", "GoalB");
    EXPECT_EQ(level.Goal("GoalB").sayi, 2);
    EXPECT_TRUE(level.Active("Canvas/FinishB"));
    level.RunFrames(25);
    EXPECT_EQ(level.Goal("GoalA").sayi, 2);
    // Goal A holds the full count too, but it tests only what it counts itself.
    EXPECT_FALSE(level.Active("Canvas/FinishA"));
    EXPECT_EQ(GoalLines(log), (std::vector<std::string>{"Kargo Bırakıldı1", "Kargo Bırakıldı2",
                                                        "Level Tamamlandı"}));
}

TEST(CargoGoalTest, ALoadThatLeavesAnOpenGoalAndComesBackCountsAgain) {
    CargoWorld level("kargosistem1", "kargosistem1", 3);
    level.MoveInto("Crate1", "GoalA");
    level.MoveOut("Crate1");
    level.MoveInto("Crate1", "GoalA");
    EXPECT_EQ(level.Count(), 2);
    // Every delivery past the needed number shows the finish again, and changes nothing else.
    level.MoveOut("Crate1");
    level.MoveInto("Crate1", "GoalA");
    level.MoveOut("Crate1");
    level.MoveInto("Crate1", "GoalA");
    EXPECT_EQ(level.Count(), 4);
    EXPECT_TRUE(level.Active("Canvas/FinishA"));
}

TEST(CargoGoalTest, TheControlsGoOnlyWhenAKargo2PieceCompletesTheGoal) {
    struct Case {
        const char* goal;
        const char* lastLoad;
        int needed;
        bool controlsStay;
    };
    const Case cases[] = {
        {"kargodozer", "Crate1", 1, true},     {"kargodozer", "Trailer1", 1, true},
        {"kargodozer", "Rubble1", 1, false},   {"kargodozer", "Rubble1", 2, true},
        {"kargosistem1", "Crate1", 1, true},   {"kargosistem1", "Trailer1", 1, true},
        {"kargosistem1", "Rubble1", 1, false}, {"kargosistem1", "Rubble1", 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.goal) + " completed by " + c.lastLoad + ", " +
                     std::to_string(c.needed) + " needed");
        CargoWorld level(c.goal, "kargosistem1", c.needed);
        level.MoveInto(c.lastLoad, "GoalA");
        EXPECT_EQ(level.Active("Canvas/FinishA"), c.needed == 1);
        for (const char* control : {"Canvas/Driving", "Canvas/Crane", "Canvas/Interface"}) {
            EXPECT_EQ(level.Active(control), c.controlsStay) << control;
        }
    }
}

TEST(CargoGoalTest, StartPutsTheCountBackToNothingAndEveryGoalFollowsAtItsNextFrame) {
    CargoWorld level("kargosistem1", "kargosistem1", 5);
    ScopedLogCapture log;
    level.MoveInto("Crate1", "GoalA");
    level.MoveInto("Crate2", "GoalB");
    level.RunFrames(1);
    ASSERT_EQ(level.Goal("GoalA").sayi, 2);
    level.world.Call("Levels/Level0/GoalB", "kargosistem1", "start");
    EXPECT_EQ(level.Count(), 0);
    EXPECT_TRUE(level.prefs.HasKey("sayi"));
    EXPECT_EQ(level.Goal("GoalA").sayi, 2);
    level.RunFrames(1);
    EXPECT_EQ(level.Goal("GoalA").sayi, 0);
    EXPECT_EQ(level.Goal("GoalB").sayi, 0);
    level.MoveInto("Trailer1", "GoalA");
    EXPECT_EQ(GoalLines(log).back(), "Kargo Bırakıldı1");
}

TEST(CargoGoalTest, AGoalDeletesTheCountLeftInTheStoreWhenItIsMade) {
    CargoWorld level;
    level.prefs.SetInt("sayi", 7);
    level.LoadLevel();
    EXPECT_FALSE(level.prefs.HasKey("sayi"));
    EXPECT_EQ(level.Goal("GoalA").sayi, 0);
    level.MoveInto("Crate1", "GoalA");
    EXPECT_EQ(level.Count(), 1);
}

TEST(CargoGoalTest, ALevelRetriedOrContinuedStartsFromNothing) {
    struct Case {
        const char* button;
        const char* goal;  // the goal of the level played next
    };
    for (const Case& c : {Case{"Retry", "GoalA"}, Case{"Continue", "GoalC"}}) {
        SCOPED_TRACE(c.button);
        CargoWorld level("kargosistem1", "kargosistem1", 2);
        level.MoveInto("Crate1", "GoalA");
        level.MoveInto("Crate2", "GoalB");
        ASSERT_TRUE(level.Active("Canvas/FinishB"));
        level.world.Call("Canvas/Buttons", "Success", c.button);
        level.RunFrames(2);  // the scene loads again at the frame's end; the level shows next
        ASSERT_TRUE(level.world.Object(CargoWorld::GoalPath(c.goal)).activeInHierarchy());
        EXPECT_EQ(level.Count(), 0);
        EXPECT_EQ(level.Goal(c.goal).sayi, 0);
        EXPECT_FALSE(level.Active("Canvas/FinishA"));
        EXPECT_FALSE(level.Active("Canvas/FinishB"));
        // The first piece of the new run is its first, not the third of the last one.
        level.MoveInto("Trailer1", c.goal);
        EXPECT_EQ(level.Count(), 1);
        EXPECT_EQ(level.Active("Canvas/FinishC"), std::string(c.goal) == "GoalC");
        EXPECT_FALSE(level.Active("Canvas/FinishA"));
    }
}

}  // namespace
}  // namespace gw::test
