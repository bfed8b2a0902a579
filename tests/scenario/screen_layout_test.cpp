// Every screen of the game, in the state a player opens it, on a screen of the common phone
// and desktop shapes: no two controls on each other, every label fits its box and stays on
// the screen, nothing under the banner or a later panel, and the menu's own screens hide the
// menu behind them.

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/ui/button.h"
#include "screen_layout.h"
#include "shipped_world.h"

namespace gw::test {
namespace {

void Click(ShippedWorld& world, const std::string& path) {
    world.Object(path).GetComponent<Button>()->Click();
    world.StepFrames(2);
}

void Show(ShippedWorld& world, const std::string& path) {
    world.Object(path).SetActive(true);
    world.StepFrames(2);
}

void Menu(ShippedWorld& world) {
    world.Load("giris");
    world.StepFrames(2);
}

// The garage as the main menu's GARAGE opens it after a first start.
void Garage(ShippedWorld& world) {
    Menu(world);
    world.Load("Garage");
    world.StepFrames(2);
}

// The level as it plays once the fade-in has gone, for a player back again (the first
// play opens the help over it).
void Level(ShippedWorld& world) {
    world.prefs.SetInt("HelpSeen", 3);
    world.LoadLevel(0);
    world.StepSeconds(3.5);
}

struct ScreenCase {
    const char* name;
    std::function<void(ShippedWorld&)> open;
    LayoutScope scope;
};

const ScreenCase kScreens[] = {
    {"main menu", Menu, {}},
    {"exit dialog",
     [](ShippedWorld& w) {
         Menu(w);
         Show(w, "Canvas/ExitPanel");
     },
     {"Canvas/ExitPanel", false, ""}},
    {"level selection",
     [](ShippedWorld& w) {
         w.prefs.SetInt("FirstRun", 3);
         w.prefs.SetInt("TruckLevelNum", 37);
         Menu(w);
         Click(w, "Canvas/MainPanel/Play");
     },
     {"Canvas/LevelPanel", true, ""}},
    {"settings",
     [](ShippedWorld& w) {
         Menu(w);
         Click(w, "Canvas/MainPanel/Settings");
     },
     {"Canvas/SettingsPanel", true, ""}},
    {"statistics",
     [](ShippedWorld& w) {
         Menu(w);
         Click(w, "Canvas/MainPanel/Statistics");
     },
     {"Canvas/StatsPanel", true, ""}},
    {"garage, own machine", Garage, {}},
    {"garage, machine for sale",
     [](ShippedWorld& w) {
         Garage(w);
         Click(w, "Canvas/Controls/Arrows/Next");
     },
     {}},
    {"customise",
     [](ShippedWorld& w) {
         Garage(w);
         Click(w, "Canvas/Controls/MainMenu/Owned/Customize");
     },
     {}},
    {"upgrade",
     [](ShippedWorld& w) {
         Garage(w);
         Click(w, "Canvas/Controls/MainMenu/Owned/Upgrade");
     },
     {}},
    {"unlock dialog",
     [](ShippedWorld& w) {
         Garage(w);
         Click(w, "Canvas/Controls/MainMenu/Owned/Customize");
         Click(w, "Canvas/Customize/Rows/Guard/Item1");
     },
     {"Canvas/ShopWindow", false, "Canvas/ShopWindow/Dialog"}},
    {"not enough coins",
     [](ShippedWorld& w) {
         Garage(w);
         Show(w, "Canvas/Offer");
     },
     {"Canvas/Offer", false, "Canvas/Offer/Dialog"}},
    {"coin shop",
     [](ShippedWorld& w) {
         Menu(w);
         w.Load("Shop");
         w.StepFrames(2);
     },
     {}},
    {"level", Level, {}},
    {"arm panel",
     [](ShippedWorld& w) {
         Level(w);
         Click(w, "Canvas/Controls/Machine/Swap");
     },
     {}},
    {"pause",
     [](ShippedWorld& w) {
         Level(w);
         Show(w, "Canvas/PauseMenu");
     },
     {"Canvas/PauseMenu", false, ""}},
    {"finish",
     [](ShippedWorld& w) {
         Level(w);
         Show(w, "Canvas/FinishMenu");
     },
     {"Canvas/FinishMenu", false, ""}},
    {"failure",
     [](ShippedWorld& w) {
         Level(w);
         Show(w, "Canvas/FailedMenu");
     },
     {"Canvas/FailedMenu", false, ""}},
    {"failure, no ad to skip with",
     [](ShippedWorld& w) {
         Level(w);
         Show(w, "Canvas/FailedMenu");
         Show(w, "Canvas/FailedMenu/NoAd");
     },
     {"Canvas/FailedMenu", false, ""}},
};

const glm::ivec2 kShapes[] = {{1280, 720}, {2400, 1080}, {1024, 768}};

void PrintTo(const ScreenCase& screen, std::ostream* out) {
    *out << screen.name;
}

class ScreenLayoutTest : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(ScreenLayoutTest, NothingOverlapsOrIsCutOnAnyShape) {
    ShippedWorld world;
    GetParam().open(world);
    for (const glm::ivec2 shape : kShapes) {
        std::string faults;
        for (const std::string& fault : LayoutFaults(world.engine, shape, GetParam().scope)) {
            faults += "\n  " + fault;
        }
        EXPECT_TRUE(faults.empty()) << shape.x << "x" << shape.y << ":" << faults;
    }
}

std::string CaseName(const ::testing::TestParamInfo<ScreenCase>& info) {
    std::string name;
    for (const char c : std::string(info.param.name)) {
        if (std::isalnum(static_cast<unsigned char>(c))) name += c;
    }
    return name;
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenLayoutTest, ::testing::ValuesIn(kScreens), CaseName);

}  // namespace
}  // namespace gw::test
