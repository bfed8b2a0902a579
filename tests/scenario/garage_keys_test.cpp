// The shipped garage played from the keyboard: each key press acts once. A dialog opened by
// Return waits for the next press, the BACK that Return or Escape picks goes back to the
// garage view only, and the highlight shows where Return acts from the moment a menu opens.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/transform.h"
#include "shipped_world.h"

namespace gw::test {
namespace {

constexpr int kCoins = 1400;  // a fresh install's balance
constexpr int kExhaust1 = 80;
constexpr int kEngine0 = 40;  // the first engine level
constexpr int kTooFew = 30;   // for that level

class GarageKeysTest : public ::testing::Test {
  protected:
    // The garage over a fresh store that owns machine 0 and holds these coins.
    void Open(int coins) {
        prefs.DeleteAll();
        prefs.SetInt("FirstRun", 3);
        prefs.SetInt("Truck0", 3);
        prefs.SetInt("Coins", coins);
        world.engine.scenes().SetWaitForBackgroundLoads(true);
        world.Load("Garage");
        world.StepFrames(2);
    }
    // The scene shown, or in the garage the screen on top.
    std::string Screen() {
        const std::string scene = world.engine.scenes().activeSceneName();
        if (scene != "Garage") return scene;
        for (const char* dialog : {"ShopWindow", "Offer"}) {
            if (world.Active(std::string("Canvas/") + dialog)) return dialog;
        }
        for (const char* menu : {"Customize", "Upgrade"}) {
            if (world.Active(std::string("Canvas/") + menu)) return menu;
        }
        return world.Object("Canvas/Controls/MainMenu").activeInHierarchy() ? "Garage view" : "?";
    }

    ShippedWorld world;
    MemoryPrefs& prefs = world.prefs;
};

struct KeyCase {
    const char* what;
    int coins;
    std::vector<KeyCode> before;  // the presses that reach the screen
    KeyCode key;
    const char* screen;
    int coinsAfter;
};

// C opens CUSTOMISE, U opens UPGRADE; the cursor starts on the first button of the first
// row, and BACK is the last row (six rows below the exhausts, three below the engine).
const std::vector<KeyCode> kToLockedExhaust = {KeyCode::C, KeyCode::RightArrow};
const std::vector<KeyCode> kToCustomiseBack = {
    KeyCode::C,         KeyCode::DownArrow, KeyCode::DownArrow, KeyCode::DownArrow,
    KeyCode::DownArrow, KeyCode::DownArrow, KeyCode::DownArrow};
const std::vector<KeyCode> kToUpgradeBack = {KeyCode::U, KeyCode::DownArrow, KeyCode::DownArrow,
                                             KeyCode::DownArrow};

const KeyCase kKeyCases[] = {
    {"Return on a locked part asks first", kCoins, kToLockedExhaust, KeyCode::Return, "ShopWindow",
     kCoins},
    {"Space on a locked part asks first", kCoins, kToLockedExhaust, KeyCode::Space, "ShopWindow",
     kCoins},
    {"Return in the dialog buys",
     kCoins,
     {KeyCode::C, KeyCode::RightArrow, KeyCode::Return},
     KeyCode::Return,
     "Customize",
     kCoins - kExhaust1},
    {"Escape in the dialog closes it",
     kCoins,
     {KeyCode::C, KeyCode::RightArrow, KeyCode::Return},
     KeyCode::Escape,
     "Customize",
     kCoins},
    {"Return on BACK in CUSTOMISE", kCoins, kToCustomiseBack, KeyCode::Return, "Garage view",
     kCoins},
    {"Escape in CUSTOMISE", kCoins, {KeyCode::C}, KeyCode::Escape, "Garage view", kCoins},
    {"Backspace in CUSTOMISE", kCoins, {KeyCode::C}, KeyCode::Backspace, "Garage view", kCoins},
    {"Return on an upgrade too dear offers coins",
     kTooFew,
     {KeyCode::U},
     KeyCode::Return,
     "Offer",
     kTooFew},
    {"Return in the offer opens the coin shop",
     kTooFew,
     {KeyCode::U, KeyCode::Return},
     KeyCode::Return,
     "Shop",
     kTooFew},
    {"Escape in the offer closes it",
     kTooFew,
     {KeyCode::U, KeyCode::Return},
     KeyCode::Escape,
     "Upgrade",
     kTooFew},
    {"Return buys an upgrade", kCoins, {KeyCode::U}, KeyCode::Return, "Upgrade", kCoins - kEngine0},
    {"Return on BACK in UPGRADE", kCoins, kToUpgradeBack, KeyCode::Return, "Garage view", kCoins},
    {"Escape in UPGRADE", kCoins, {KeyCode::U}, KeyCode::Escape, "Garage view", kCoins},
    {"Backspace in UPGRADE", kCoins, {KeyCode::U}, KeyCode::Backspace, "Garage view", kCoins},
    {"Escape in the garage view", kCoins, {}, KeyCode::Escape, "giris", kCoins},
    {"Return in the garage view plays", kCoins, {}, KeyCode::Return, "insaat", kCoins},
};

TEST_F(GarageKeysTest, EachPressActsOnceOnTheScreenItWasMadeOn) {
    for (const KeyCase& c : kKeyCases) {
        SCOPED_TRACE(c.what);
        Open(c.coins);
        for (KeyCode key : c.before) world.Press(key);
        world.Press(c.key);
        world.StepFrames(2);
        EXPECT_EQ(Screen(), c.screen);
        EXPECT_EQ(prefs.GetInt("Coins"), c.coinsAfter);
    }
}

TEST_F(GarageKeysTest, TheHighlightShowsWhereReturnActsFromTheFrameAMenuOpens) {
    struct Menu {
        KeyCode key;
        const char* firstButton;
    };
    for (const Menu& menu : {Menu{KeyCode::C, "Canvas/Customize/Rows/Exhaust/Item0"},
                             Menu{KeyCode::U, "Canvas/Upgrade/Rows/Engine/Buy"}}) {
        SCOPED_TRACE(menu.firstButton);
        Open(kCoins);
        world.Key(menu.key, true);
        world.StepFrames(1);  // the frame drawn as the menu opens
        const std::string markerPath = std::string(menu.firstButton) + "/Marker";
        ASSERT_NO_THROW(world.Object(markerPath)) << "the marker lies over the first button";
        EXPECT_TRUE(world.Object(markerPath).activeInHierarchy());
        world.Key(menu.key, false);
        world.StepFrames(1);
    }
}

}  // namespace
}  // namespace gw::test
