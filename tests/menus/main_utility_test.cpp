/*
 * Checks the component that prepares the store on a first start and handles the menu's keys,
 * panels, scene changes and exit. The first start runs when the component is created and depends
 * on the stored "FirstRun": 3 leaves the store alone, and another value writes the full set of
 * keys. The tests either compare the recorded writes one by one or look at the store after key
 * presses and reloads. Developer mode is shared by the whole process, so the fixture switches it
 * off around each test.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "menu_world.h"
#include "platform/app/developer_mode.h"
#include "platform/log/log.h"

namespace gw::test {
namespace {

using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// Every key of a fresh install, in the order the first start writes them.
std::vector<std::pair<std::string, int>> FirstStartWrites(int coins = 1400) {
    // The eight single keys come first, then five keys for each number 0 to 9, from "0Ring0" to
    // "9Roof0": 8 + 50 = 58 writes. The order matters to the test that compares the recorded list.
    std::vector<std::pair<std::string, int>> writes = {
        {"FirstRun", 3},     {"TruckLevelNum", 1}, {"TruckColor0", 0}, {"TruckColor1", 1},
        {"AmbientSound", 3}, {"Truck0", 3},        {"Coins", coins},   {"LevelXP", 1}};
    for (int v = 0; v <= 9; ++v) {
        for (const char* kind : {"Ring", "Exhaust", "Guard", "Horn", "Roof"}) {
            writes.push_back({std::to_string(v) + kind + "0", 3});
        }
    }
    return writes;
}

// A store that remembers its integer writes in order, over the memory store.
class RecordingPrefs : public Prefs {
  public:
    int GetInt(const std::string& key) const override { return store.GetInt(key); }
    float GetFloat(const std::string& key) const override { return store.GetFloat(key); }
    bool HasKey(const std::string& key) const override { return store.HasKey(key); }
    void SetInt(const std::string& key, int value) override {
        writes.push_back({key, value});
        store.SetInt(key, value);
    }
    void SetFloat(const std::string& key, float value) override {
        // Float writes go into the same list, cut to an integer, so an unexpected one would make
        // the comparison of the list fail.
        writes.push_back({key, static_cast<int>(value)});
        store.SetFloat(key, value);
    }
    void DeleteKey(const std::string& key) override { store.DeleteKey(key); }
    void DeleteAll() override { store.DeleteAll(); }
    void Save() override { store.Save(); }
    std::map<std::string, int> AllInts() const override { return store.AllInts(); }
    std::map<std::string, float> AllFloats() const override { return store.AllFloats(); }

    // Public so that a test can seed values straight into it without adding to the recorded
    // writes.
    MemoryPrefs store;
    std::vector<std::pair<std::string, int>> writes;
};

// Loading and Exit start hidden and Panel starts visible, so the first operation on each of them
// makes a change that can be seen.
constexpr const char* kMainMenu = R"([
    {"name": "Utility", "components": [{"type": "MainUtility", "fields": {
        "Loading": "Canvas/Loading", "exitMenu": "Canvas/Exit"}}]},
    {"name": "Canvas", "children": [
        {"name": "Loading", "active": false},
        {"name": "Exit", "active": false},
        {"name": "Panel"}]}])";

class MainUtilityTest : public ::testing::Test {
  protected:
    void SetUp() override { SetDeveloperMode(false); }
    void TearDown() override { SetDeveloperMode(false); }
    // On an empty store this also runs the first start, so tests that open the menu begin with
    // 1400 coins and "FirstRun" at 3.
    void OpenMenu() {
        ASSERT_TRUE(menu.LoadScene("giris", kMainMenu));
        menu.world.Step();
    }
    MenuWorld menu;
};

TEST(MainUtilityFirstStart, WritesExactlyTheFirstStartKeysInOrder) {
    RecordingPrefs prefs;
    TestWorld world(&prefs, true);
    ASSERT_TRUE(
        world.Load(R"({"objects": [{"name": "U", "components": [{"type": "MainUtility"}]}]})"));
    // At creation, before any frame.
    EXPECT_THAT(prefs.writes, ElementsAreArray(FirstStartWrites()));
    const auto expected = FirstStartWrites();
    // The list above proves the order and number of writes; this proves that the store ends up
    // with these keys and no others.
    EXPECT_EQ(prefs.AllInts(), (std::map<std::string, int>(expected.begin(), expected.end())));
    EXPECT_THAT(prefs.AllFloats(), IsEmpty());
    // The level id is not among the first-start keys and reads as 0 because it is absent.
    EXPECT_EQ(prefs.GetInt("TruckLevelID"), 0);
}

TEST(MainUtilityFirstStart, TheStartingScoreIsConfigurable) {
    MemoryPrefs prefs;
    TestWorld world(&prefs, true);
    ASSERT_TRUE(world.Load(R"({"objects": [{"name": "U", "components": [
        {"type": "MainUtility", "fields": {"startingScore": 5000}}]}]})"));
    EXPECT_EQ(prefs.GetInt("Coins"), 5000);
}

TEST(MainUtilityFirstStart, AStoreAlreadySetUpIsNotWritten) {
    RecordingPrefs prefs;
    // Written to the inner store, past the recorder, so the list of writes is still empty when the
    // component is created.
    prefs.store.SetInt("FirstRun", 3);
    prefs.store.SetInt("Coins", 77);
    TestWorld world(&prefs, true);
    ASSERT_TRUE(
        world.Load(R"({"objects": [{"name": "U", "components": [{"type": "MainUtility"}]}]})"));
    // The later frames must not write either, not just the creation.
    world.Step(3);
    EXPECT_THAT(prefs.writes, IsEmpty());
    EXPECT_EQ(prefs.GetInt("Coins"), 77);
}

// Only 3 means done: any other value, as with every yes-flag of the store, starts afresh.
TEST(MainUtilityFirstStart, AnyOtherFirstRunValueRunsTheInitialisation) {
    for (int firstRun : {0, 1, 2, 4, -3}) {
        MemoryPrefs prefs;
        prefs.SetInt("FirstRun", firstRun);
        // A sum that differs from the starting 1400, so the check below shows that the coins were
        // really written again.
        prefs.SetInt("Coins", 77);
        TestWorld world(&prefs, true);
        ASSERT_TRUE(
            world.Load(R"({"objects": [{"name": "U", "components": [{"type": "MainUtility"}]}]})"));
        EXPECT_EQ(prefs.GetInt("FirstRun"), 3) << firstRun;
        EXPECT_EQ(prefs.GetInt("Coins"), 1400) << firstRun;
    }
}

TEST_F(MainUtilityTest, EscapeTogglesTheExitPanelWithoutDeveloperMode) {
    OpenMenu();
    // PressKey holds the key for one frame and releases it for the next, so each call toggles the
    // panel once.
    menu.PressKey(KeyCode::Escape);
    EXPECT_TRUE(menu.Active("Canvas/Exit"));
    menu.PressKey(KeyCode::Escape);
    EXPECT_FALSE(menu.Active("Canvas/Exit"));
}

TEST_F(MainUtilityTest, WithoutDeveloperModeHAndEDoNothing) {
    OpenMenu();
    menu.PressKey(KeyCode::E);
    menu.PressKey(KeyCode::H);
    EXPECT_EQ(menu.prefs.GetInt("Coins"), 1400);
    // A wipe by H would leave this at 0, while the coins above would also reveal an E that worked.
    EXPECT_EQ(menu.prefs.GetInt("FirstRun"), 3);
}

TEST_F(MainUtilityTest, DeveloperEAddsFourteenThousandCoinsAPress) {
    SetDeveloperMode(true);
    OpenMenu();
    for (int press = 0; press < 3; ++press) menu.PressKey(KeyCode::E);
    // Three presses of 14000 on top of the first-start 1400 give 43400. The released frame between
    // presses makes each one count anew.
    EXPECT_EQ(menu.prefs.GetInt("Coins"), 1400 + 42000);
}

TEST_F(MainUtilityTest, DeveloperCoinsStopAtTheTopOfTheRange) {
    SetDeveloperMode(true);
    OpenMenu();
    // Adding 14000 here would pass the largest int, so the sum has to be capped. The second press
    // starts from the cap itself and must stay there.
    menu.prefs.SetInt("Coins", INT_MAX - 100);
    menu.PressKey(KeyCode::E);
    EXPECT_EQ(menu.prefs.GetInt("Coins"), INT_MAX);
    menu.PressKey(KeyCode::E);
    EXPECT_EQ(menu.prefs.GetInt("Coins"), INT_MAX);
}

TEST_F(MainUtilityTest, DeveloperHWipesTheStoreAndTheNextMenuStartsAfresh) {
    SetDeveloperMode(true);
    OpenMenu();
    menu.prefs.SetInt("Coins", 90000);
    menu.prefs.SetInt("TruckLevelNum", 12);
    menu.prefs.SetFloat("TruckSeconds3", 4.5f);
    ScopedLogCapture log;
    menu.PressKey(KeyCode::H);
    // PressKey has already run a second frame after the wipe, so the store stays empty while the
    // same menu is open.
    EXPECT_TRUE(menu.prefs.AllInts().empty());
    EXPECT_TRUE(menu.prefs.AllFloats().empty());
    EXPECT_TRUE(log.Contains("deleted"));

    // A new MainUtility is created with the scene, and only that fills the store again.
    ASSERT_TRUE(menu.world.engine.scenes().LoadNow("giris"));
    const auto expected = FirstStartWrites();
    EXPECT_EQ(menu.prefs.AllInts(), (std::map<std::string, int>(expected.begin(), expected.end())));
}

TEST_F(MainUtilityTest, PanelOperationsShowHideAndToggle) {
    OpenMenu();
    // The handle is passed as the operation's argument, in the way a button names its target
    // panel.
    Handle<GameObject> panel = &menu.world.Object("Canvas/Panel");
    menu.Call("Utility", "MainUtility", "SetFalse", panel);
    EXPECT_FALSE(panel->activeSelf());
    menu.Call("Utility", "MainUtility", "SetTrue", panel);
    EXPECT_TRUE(panel->activeSelf());
    menu.Call("Utility", "MainUtility", "ToggleObject", panel);
    EXPECT_FALSE(panel->activeSelf());
    menu.Call("Utility", "MainUtility", "ToggleObject", panel);
    EXPECT_TRUE(panel->activeSelf());
    // A button bound without a target does nothing.
    menu.Call("Utility", "MainUtility", "ToggleObject", Handle<GameObject>());
}

TEST_F(MainUtilityTest, LoadLevelShowsTheOverlayAndTheSceneReplacesTheMenuWhenLoaded) {
    menu.WriteScene("Garage", R"([{"name": "GarageRoot"}])");
    OpenMenu();
    menu.Call("Utility", "MainUtility", "LoadLevel", std::string("Garage"));
    EXPECT_TRUE(menu.Active("Canvas/Loading"));
    // The overlay is up while the old scene is still active, since the load finishes in later
    // frames.
    EXPECT_EQ(menu.world.engine.scenes().activeSceneName(), "giris");
    menu.FinishLoading();
    EXPECT_EQ(menu.world.engine.scenes().activeSceneName(), "Garage");
    EXPECT_NE(menu.world.engine.FindPath("GarageRoot"), nullptr);
}

TEST_F(MainUtilityTest, ExitQuitsAndOnlyWebAddressesAreOpened) {
    OpenMenu();
    ScopedLogCapture log;
    // Refused before any program starts: nothing but http and https reaches the opener.
    menu.Call("Utility", "MainUtility", "OpenURL", std::string("file:///etc/passwd"));
    // The refusal is reported in the log, and it must not quit the program.
    EXPECT_FALSE(log.Lines().empty());
    EXPECT_FALSE(menu.world.engine.quitRequested());
    menu.Call("Utility", "MainUtility", "Exit");
    EXPECT_TRUE(menu.world.engine.quitRequested());
}

}  // namespace
}  // namespace gw::test
