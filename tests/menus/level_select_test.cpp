/*
 * Checks the level selection screen through the preference store, the log and the active flags of
 * its scene objects. A test usually fills the store first and then loads the scene, because the
 * screen turns the stored unlock number, stars, times and level kinds into locks, stars, labels
 * and badges when it starts. Choosing a level goes the other way: an accepted id is written to the
 * store and starts loading the play scene, while a refused one leaves only a log line. The
 * remaining tests cover lists of the wrong length and wiping the store.
 */
#include <gtest/gtest.h>

#include <string>

#include "menu_world.h"
#include "menus/level_select.h"
#include "platform/log/log.h"
#include "selection_scene.h"

namespace gw::test {
namespace {

// Holds one menu world per test, whose store survives scene loads, so a test can change a key and
// open the screen again to see the effect.
class LevelSelectTest : public ::testing::Test {
  protected:
    // The play scene must exist as a file before a test accepts a level, since SelectLevel goes on
    // to load it.
    LevelSelectTest() { menu.WriteScene("insaat", R"([{"name": "LevelRoot"}])"); }

    // The selection screen alone, created and through its first frame.
    void OpenScreen(const SelectionLayout& layout = {}) {
        // Store keys have to be set before this call to show on the screen. ASSERT leaves only the
        // helper when loading fails.
        ASSERT_TRUE(menu.LoadScene("giris", "[" + SelectionObjects(layout) + "]"));
        menu.world.Step();
    }
    // Looked up on every call because loading the scene again makes a new component; a reference
    // kept from before the load would dangle.
    LevelSelect& screen() { return *menu.world.Object("Select").GetComponent<LevelSelect>(); }
    std::string Label(int level) {
        return menu.world.Object(LabelPath(level)).GetComponent<Text>()->text;
    }
    // How many of the level's three stars show.
    int StarsShown(int level) {
        int shown = 0;
        // Active() is a bool and adds 0 or 1. It reads the star's own flag, whatever its parents
        // are set to.
        for (int star = 1; star <= 3; ++star) shown += menu.Active(StarPath(level, star));
        return shown;
    }

    MenuWorld menu;
};

TEST_F(LevelSelectTest, AfterTheFirstStartLevelsZeroAndOneAreOpenWithNoStarsAndNoTimes) {
    menu.prefs.SetInt("TruckLevelNum", 1);
    ScopedLogCapture log;
    OpenScreen();
    EXPECT_TRUE(log.Contains("suanki level1"));
    EXPECT_EQ(screen().temp, 1);
    // Lock i covers level i + 1, as level 0 has no lock. With TruckLevelNum at 1, lock 0 goes and
    // locks 1 to 4 stay.
    EXPECT_FALSE(menu.Active(LockPath(0)));  // the overlay of level 1
    for (int lock = 1; lock < 5; ++lock) EXPECT_TRUE(menu.Active(LockPath(lock))) << lock;
    for (int level = 0; level < 6; ++level) {
        EXPECT_EQ(StarsShown(level), 0) << level;
        // A level never finished has no best time; "00:00" would read as one.
        EXPECT_EQ(Label(level), "") << level;
    }
}

TEST_F(LevelSelectTest, SelectLevelStartsOnlyUnlockedLevelsAndAlwaysLogs) {
    menu.prefs.SetInt("TruckLevelNum", 1);
    for (int id : {0, 1}) {
        SCOPED_TRACE("level " + std::to_string(id));
        // Loaded anew for each id, because the round before ended in the play scene, where there
        // is no selection screen.
        ASSERT_TRUE(
            menu.LoadScene("giris", "[" + SelectionObjects() + ", " + kLoadingScreenObject + "]"));
        menu.world.Step();
        // 99 is neither of the ids tried, so the check below passes only if SelectLevel itself
        // wrote the key.
        menu.prefs.SetInt("TruckLevelID", 99);
        ScopedLogCapture log;
        menu.Call("Select", "LevelSelect", "SelectLevel", id);
        EXPECT_TRUE(log.Contains("deneme"));
        EXPECT_TRUE(menu.Active("Loader/Display"));
        EXPECT_EQ(screen().tempID, id);
        EXPECT_EQ(menu.prefs.GetInt("TruckLevelID"), id);
        // The loading display shows right after the call, but the scene changes only once the
        // pending load has been stepped to its end.
        menu.FinishLoading();
        EXPECT_EQ(menu.world.engine.scenes().activeSceneName(), "insaat");
    }
}

// Refused ids change nothing and load nothing; the log line is written all the same. Ids
// outside the screen's levels are refused even when "TruckLevelNum" is larger, and negative
// ids always: neither has a level to play.
TEST_F(LevelSelectTest, RefusedLevelsOnlyWriteTheLogLine) {
    struct Case {
        int unlocked;
        int id;
    };
    // The screen has levels 0 to 5. Ids 2 and 5 are above the unlock number 1; 6 and 39 are below
    // 40 but have no button; -1 is below 3 and must still fail, so comparing with the unlock
    // number alone is not enough.
    for (const Case& c : {Case{1, 2}, Case{1, 5}, Case{40, 6}, Case{40, 39}, Case{3, -1}}) {
        SCOPED_TRACE("TruckLevelNum " + std::to_string(c.unlocked) + ", id " +
                     std::to_string(c.id));
        MenuWorld fresh;
        fresh.prefs.SetInt("TruckLevelNum", c.unlocked);
        // None of the refused ids is 0, so any write by SelectLevel would show.
        fresh.prefs.SetInt("TruckLevelID", 0);
        ASSERT_TRUE(
            fresh.LoadScene("giris", "[" + SelectionObjects() + ", " + kLoadingScreenObject + "]"));
        fresh.world.Step();
        // Opened after the first frame, so what the screen logs on starting is not counted and the
        // single line must come from the call.
        ScopedLogCapture log;
        fresh.Call("Select", "LevelSelect", "SelectLevel", c.id);
        EXPECT_TRUE(log.Contains("deneme"));
        EXPECT_EQ(log.Lines().size(), 1u);
        EXPECT_FALSE(fresh.Active("Loader/Display"));
        EXPECT_EQ(fresh.prefs.GetInt("TruckLevelID"), 0);
        EXPECT_EQ(fresh.world.Object("Select").GetComponent<LevelSelect>()->tempID, 0);
        EXPECT_FALSE(fresh.world.engine.scenes().hasPendingLoad());
    }
}

TEST_F(LevelSelectTest, StarsAndBestTimesFollowTheLevelKeys) {
    menu.prefs.SetInt("TruckLevelNum", 5);
    menu.prefs.SetInt("Star5", 2);
    menu.prefs.SetFloat("TruckMinutes5", 2);
    // Seconds are cut, not rounded: 2 minutes and 41.7 seconds read "02:41".
    menu.prefs.SetFloat("TruckSeconds5", 41.7f);
    menu.prefs.SetFloat("TruckMinutes3", 12);
    menu.prefs.SetFloat("TruckSeconds3", 5);
    menu.prefs.SetInt("Star3", 3);
    menu.prefs.SetInt("Star1", 1);
    // The stars start hidden in the scene, so each one that shows was switched on from the store.
    OpenScreen({.starsShown = false});
    EXPECT_EQ(StarsShown(5), 2);
    EXPECT_TRUE(menu.Active(StarPath(5, 1)));
    EXPECT_TRUE(menu.Active(StarPath(5, 2)));
    EXPECT_FALSE(menu.Active(StarPath(5, 3)));
    EXPECT_EQ(Label(5), "02:41");
    EXPECT_EQ(StarsShown(3), 3);
    EXPECT_EQ(Label(3), "12:05");
    EXPECT_EQ(StarsShown(1), 1);
    EXPECT_TRUE(menu.Active(StarPath(1, 1)));
    EXPECT_EQ(Label(1), "") << "no time stored";
    // Only the seconds key is added, with value 0, and the label changes from empty to "00:00".
    // What counts is whether a time is stored, not whether it is above zero.
    menu.prefs.SetFloat("TruckSeconds1", 0);
    OpenScreen({.starsShown = false});
    EXPECT_EQ(Label(1), "00:00") << "a time stored, if only zero";
    for (int lock = 0; lock < 5; ++lock) EXPECT_FALSE(menu.Active(LockPath(lock))) << lock;
}

// 0 hides what the scene showed; a value that is no star count leaves the scene's choice.
TEST_F(LevelSelectTest, NoStarsHideThemAndOtherValuesLeaveTheSceneAlone) {
    menu.prefs.SetInt("Star0", 0);
    menu.prefs.SetInt("Star1", 4);
    menu.prefs.SetInt("Star2", -1);
    // With all stars showing in the scene, the three left on for 4 and -1 are the scene's own
    // choice. A missing key is different: it hides the stars, as the first test expects.
    OpenScreen({.starsShown = true});
    EXPECT_EQ(StarsShown(0), 0);
    EXPECT_EQ(StarsShown(1), 3);
    EXPECT_EQ(StarsShown(2), 3);
}

// The level list makes levels 1 and 4 cargo levels and 2 a route level; level 5 lies past
// its end and plays as parking. Locked or not, a button shows its kind.
TEST_F(LevelSelectTest, EachButtonShowsTheBadgeOfItsLevelsKindFromTheLevelList) {
    menu.world.assets.Write("config/levels.json", R"({"levels": [
        {"kind": "parking"}, {"kind": "cargo"}, {"kind": "route"}, {"kind": "parking"},
        {"kind": "cargo"}]})");
    // Leaves levels 2 to 5 locked, so the route badge of level 2 and the cargo badge of level 4
    // are checked under a lock.
    menu.prefs.SetInt("TruckLevelNum", 1);
    OpenScreen();
    const char* kinds[] = {"", "Cargo", "Route", "", "Cargo", ""};
    for (int level = 0; level < 6; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        // Both badges show in the scene file, so the screen has to hide the ones that don't apply.
        // The std::string makes this a comparison of text rather than of pointers.
        EXPECT_EQ(menu.Active(BadgePath(level, "Cargo")), kinds[level] == std::string("Cargo"));
        EXPECT_EQ(menu.Active(BadgePath(level, "Route")), kinds[level] == std::string("Route"));
    }
}

TEST_F(LevelSelectTest, WithoutAUsableLevelListEveryButtonIsAParkingLevel) {
    // The first entry is a valid cargo level and the second is no object. Level 0 must still show
    // no cargo badge: one bad entry drops the whole list.
    menu.world.assets.Write("config/levels.json", R"({"levels": [{"kind": "cargo"}, 4]})");
    ScopedLogCapture log;
    OpenScreen();
    EXPECT_TRUE(log.Contains("levels[1]"));
    for (int level = 0; level < 6; ++level) {
        EXPECT_FALSE(menu.Active(BadgePath(level, "Cargo"))) << level;
        EXPECT_FALSE(menu.Active(BadgePath(level, "Route"))) << level;
    }
}

TEST_F(LevelSelectTest, MoreUnlockedLevelsThanOverlaysHidesThemAllAndNoMore) {
    menu.prefs.SetInt("TruckLevelNum", 30);
    // An unlock number of 30 would open 30 locks, but the list has two; the loop has to end with
    // the list, while temp keeps the stored number uncut.
    OpenScreen({.levels = 6, .locks = 2});
    EXPECT_FALSE(menu.Active(LockPath(0)));
    EXPECT_FALSE(menu.Active(LockPath(1)));
    EXPECT_EQ(screen().temp, 30);
}

TEST_F(LevelSelectTest, StarListsShorterThanTheLevelsAreALoadErrorNamingTheObject) {
    ScopedLogCapture log;
    // Six levels with star lists of four entries: the load must fail here rather than let the
    // screen index past a list later.
    EXPECT_FALSE(menu.LoadScene("giris", "[" + SelectionObjects({.levels = 6, .stars = 4}) + "]"));
    const std::string& error = menu.world.engine.scenes().lastError();
    EXPECT_NE(error.find("Select"), std::string::npos) << error;
    EXPECT_NE(error.find("star1Level"), std::string::npos) << error;
    EXPECT_EQ(menu.world.engine.FindPath("Select"), nullptr);  // nothing half-loaded runs
}

// A screen put together in code skips the load check; it still reads only what exists.
TEST_F(LevelSelectTest, ShortListsMadeInCodeAreReadOnlyAsFarAsTheyGo) {
    // Four levels are unlocked and have three stars each, yet there is one lock, one first star,
    // and no second or third star at all. Every missing entry has to be skipped.
    menu.prefs.SetInt("TruckLevelNum", 4);
    for (int level = 0; level < 4; ++level) menu.prefs.SetInt("Star" + std::to_string(level), 3);
    ASSERT_TRUE(menu.LoadScene("giris", R"([{"name": "Root"}])"));
    Engine& engine = menu.world.engine;
    GameObject& owner = engine.CreateObject("Select");
    auto* select = owner.AddComponent<LevelSelect>();
    for (int level = 0; level < 4; ++level) {
        GameObject& label = engine.CreateObject("Time" + std::to_string(level));
        select->bestTime.push_back(label.AddComponent<Text>());
    }
    GameObject& star = engine.CreateObject("OnlyStar");
    // Hidden first, so that finding it active shows the one existing entry was still used.
    star.SetActive(false);
    select->star1Level.push_back(&star);
    select->Locks.push_back(&engine.CreateObject("OnlyLock"));
    // The lists are filled before this step because the screen reads them in its first frame.
    menu.world.Step();
    EXPECT_TRUE(star.activeSelf());
    EXPECT_FALSE(menu.Active("OnlyLock"));
    EXPECT_EQ(select->bestTime[3]->text, "");
}

TEST_F(LevelSelectTest, SelectLevelNowWritesTheLastAcceptedLevel) {
    menu.prefs.SetInt("TruckLevelNum", 5);
    OpenScreen();
    menu.Call("Select", "LevelSelect", "SelectLevel", 4);
    // Overwrites what SelectLevel stored, so the 4 found afterwards can only come from the id the
    // screen remembered.
    menu.prefs.SetInt("TruckLevelID", 0);
    menu.Call("Select", "LevelSelect", "SelectLevelNow");
    EXPECT_EQ(menu.prefs.GetInt("TruckLevelID"), 4);
}

TEST_F(LevelSelectTest, DeleteWipesTheStoreAndTheNextMainMenuStartsAfresh) {
    const std::string mainMenu =
        R"([{"name": "Utility", "components": [{"type": "MainUtility"}]}, )" + SelectionObjects() +
        "]";
    ASSERT_TRUE(menu.LoadScene("giris", mainMenu));
    // These values are set after the load and differ from the first-start ones (52000 against 1400
    // coins, 0 against 3 for the horn), so the checks at the end can't pass on leftovers. The
    // float key makes the wipe cover both kinds of value.
    menu.prefs.SetInt("Coins", 52000);
    menu.prefs.SetInt("TruckLevelNum", 5);
    menu.prefs.SetInt("3Horn0", 0);
    menu.prefs.SetFloat("TruckMinutes2", 1);
    menu.Call("Select", "LevelSelect", "delete");
    EXPECT_TRUE(menu.prefs.AllInts().empty());
    EXPECT_TRUE(menu.prefs.AllFloats().empty());

    // Loading the same scene again over the empty store makes MainUtility write the first-start
    // values.
    ASSERT_TRUE(menu.world.engine.scenes().LoadNow("giris"));
    menu.world.Step();
    EXPECT_EQ(menu.prefs.GetInt("Coins"), 1400);
    EXPECT_EQ(menu.prefs.GetInt("LevelXP"), 1);
    EXPECT_EQ(menu.prefs.GetInt("TruckLevelNum"), 1);
    EXPECT_EQ(menu.prefs.GetInt("3Horn0"), 3);
    EXPECT_EQ(screen().temp, 1);  // the screen already saw the first-start state
}

}  // namespace
}  // namespace gw::test
