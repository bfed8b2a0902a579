// The shipped level selection over the level list: a button for every level with its kind's
// badge, reached by finger, keys and pad on every common screen, and the level scene telling
// the player what the level shown asks for.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "levelplay/level_catalogue.h"
#include "menus/level_select.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_navigator.h"
#include "platform/ui/ui_rect.h"
#include "platform/window/ad_views.h"
#include "screen_layout.h"
#include "shipped_world.h"

namespace gw::test {
namespace {

// Levels count from zero in these tests and in the object names, while the number painted on a
// button counts from one: ButtonPath(0) ends in "L0", and that button's Number text reads "1".
std::string ButtonPath(int level) {
    return "Canvas/LevelPanel/Grid/L" + std::to_string(level);
}

class LevelSelectionTest : public ::testing::Test {
  protected:
    // Puts the menu scene on its level panel with levels 0 to `unlocked` open, so 26 opens 27
    // levels. The prefs are written before the scene loads, so that whatever the menu reads while
    // starting already has them.
    void OpenSelection(int unlocked) {
        world.prefs.SetInt("FirstRun", 3);
        world.prefs.SetInt("TruckLevelNum", unlocked);
        world.Load("giris");
        world.StepFrames(2);
        // The panel is switched on directly instead of through the menu's own buttons; the frame
        // after it lets its components run before a test looks at them.
        world.Object("Canvas/LevelPanel").SetActive(true);
        world.StepFrames(1);
    }
    LevelSelect& selection() { return *world.Object("Menu").GetComponent<LevelSelect>(); }

    ShippedWorld world;
    // Must stay declared after `world`: members are initialised in declaration order, and this one
    // loads from the world's assets.
    const LevelCatalogue levels = LevelCatalogue::Load(world.engine.assets());
};

TEST_F(LevelSelectionTest, EveryLevelOfTheListHasAButtonShowingItsKindLockedOrNot) {
    OpenSelection(26);
    const int count = levels.size();
    EXPECT_GE(count, static_cast<int>(ShippedLevels().size())) << "a level without a button";
    ASSERT_EQ(static_cast<int>(selection().bestTime.size()), count);
    // The first level is open from the start and has no lock, hence one lock fewer than there are
    // buttons.
    EXPECT_EQ(static_cast<int>(selection().Locks.size()), count - 1);
    for (int level = 0; level < count; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        const LevelKind kind = levels.At(level).kind;
        // Both badges are checked for each level, so one left showing beside the right one fails
        // as well.
        EXPECT_EQ(world.Active(ButtonPath(level) + "/Kind/Cargo"), kind == LevelKind::Cargo);
        EXPECT_EQ(world.Active(ButtonPath(level) + "/Kind/Route"), kind == LevelKind::Route);
        EXPECT_EQ(world.TextOf(ButtonPath(level) + "/Number"), std::to_string(level + 1));
        if (level > 0) {
            EXPECT_EQ(world.Active(ButtonPath(level) + "/Lock"), level > 26);
        }
        // Unlocked or not, the button asks for its own level.
        world.Object(ButtonPath(level)).GetComponent<Button>()->Click();
        // A click on a locked level must leave the selection alone. The loop climbs, so the last
        // accepted click was on level 26, and clicking 27 or higher still finds 26 here.
        EXPECT_EQ(selection().tempID, level <= 26 ? level : 26);
    }
}

// The pad's D-pad arrives as the arrow keys and its A button as Space.
TEST_F(LevelSelectionTest, KeysAndPadReachBackAndEveryButtonUpToTheLastLevel) {
    OpenSelection(37);
    const auto& navigator = *world.Object("Canvas/LevelPanel").GetComponent<UiNavigator>();
    // `rows` has one entry for each button, not one for each line of the grid.
    ASSERT_EQ(navigator.rows.size(), static_cast<size_t>(levels.size()) + 1) << "and BACK";
    // Nothing has been chosen yet, so the first arrow press only brings the focus to the first
    // level.
    world.Press(KeyCode::DownArrow);
    EXPECT_TRUE(world.Object(ButtonPath(0)).GetComponent<Button>()->focused());
    world.Press(KeyCode::UpArrow);
    EXPECT_TRUE(world.Object(ButtonPath(30)).GetComponent<Button>()->focused())
        << "up from the first row wraps to the last";
    // The last line starts at level 30: seven steps right reach level 37 and the eighth goes on to
    // BACK.
    for (int step = 0; step < 8; ++step) world.Press(KeyCode::RightArrow);
    world.Press(KeyCode::Space);
    EXPECT_FALSE(world.Active("Canvas/LevelPanel")) << "BACK, after the last level";

    world.Object("Canvas/LevelPanel").SetActive(true);
    world.Press(KeyCode::DownArrow);
    // Ten levels stand on a line, so three steps down from level 0 end on level 30. Seven steps
    // right then stop on level 37, one short of BACK.
    for (int row = 0; row < 3; ++row) world.Press(KeyCode::DownArrow);
    EXPECT_TRUE(world.Object(ButtonPath(30)).GetComponent<Button>()->focused()) << "the last row";
    for (int step = 0; step < 7; ++step) world.Press(KeyCode::RightArrow);
    world.Press(KeyCode::Space);
    EXPECT_EQ(selection().tempID, 37);
    EXPECT_EQ(world.prefs.GetInt("TruckLevelID"), 37);
}

// The rectangles are computed for each screen size from the one loaded scene, so no window is
// resized and the menu is opened only once.
TEST_F(LevelSelectionTest, TheButtonsFitThePanelClearOfEachOtherAndOfTheBannerOnEveryScreen) {
    OpenSelection(1);
    // The shapes run from 5:4 (1280x1024) to 20:9 (2400x1080), the narrowest and widest the layout
    // is held to.
    const glm::ivec2 screens[] = {{1280, 720}, {2400, 1080}, {1920, 1080}, {2340, 1080},
                                  {1024, 768}, {800, 600},   {1280, 1024}};
    auto rectOf = [&](const std::string& path, glm::ivec2 screen) {
        return world.Object(path).GetComponent<UIRect>()->ScreenRect(screen.x, screen.y);
    };
    for (const glm::ivec2 screen : screens) {
        SCOPED_TRACE(std::to_string(screen.x) + "x" + std::to_string(screen.y));
        const Rect panel = rectOf("Canvas/LevelPanel", screen);
        const Rect banner = BannerRect(screen, BannerPosition::TopCenter);
        // Grows by each button once it has been checked, so every button is compared with the
        // fixed parts and with all earlier buttons, and each pair is tested once. The legend has
        // to be last in this list, because the check below takes it with back().
        std::vector<Rect> taken = {rectOf("Canvas/LevelPanel/Back", screen),
                                   rectOf("Canvas/LevelPanel/Title", screen),
                                   rectOf("Canvas/LevelPanel/Legend", screen)};
        EXPECT_TRUE(Inside(taken.back(), panel)) << "the legend";
        for (int level = 0; level < levels.size(); ++level) {
            const Rect button = rectOf(ButtonPath(level), screen);
            EXPECT_TRUE(Inside(button, panel)) << level;
            EXPECT_FALSE(Overlap(button, banner)) << level;
            for (const Rect& other : taken) EXPECT_FALSE(Overlap(button, other)) << level;
            taken.push_back(button);
        }
    }
}

TEST(LevelBriefingSceneTest, TheLevelSceneShowsTheTextsTheLevelListGivesItsLevel) {
    ShippedWorld world;
    // Copied by value because the catalogue is a temporary that is gone after this statement.
    // Expecting the list's own texts, not literals, lets the wording change without touching this
    // test.
    const LevelTexts texts = LevelCatalogue::Load(world.engine.assets()).At(0).texts;
    world.LoadLevel(0);
    EXPECT_EQ(world.TextOf("Canvas/Fade/Goal"), texts.goal);
    EXPECT_EQ(world.TextOf("Canvas/Help/Title"), texts.helpTitle);
    EXPECT_EQ(world.TextOf("Canvas/Help/Body"), texts.help);
    EXPECT_EQ(world.TextOf("Canvas/FinishMenu/Title"), texts.finishTitle);
    EXPECT_NE(world.TextOf("Canvas/Help/Keys").find("F1: this help"), std::string::npos);
}

// A new player's first level opens the help by itself once it has faded in, showing the
// on-screen controls as pictures; the reverse button and the help say that R switches.
TEST(LevelBriefingSceneTest, TheFirstLevelOpensItsHelpWithPicturesOfTheControls) {
    ShippedWorld world;
    world.LoadLevel(0);
    world.StepSeconds(1);
    // Checked at one second and again at two, so help that opens too early fails as surely as help
    // that never opens.
    EXPECT_FALSE(world.Active("Canvas/Help"));
    world.StepSeconds(1);
    ASSERT_TRUE(world.Active("Canvas/Help"));
    for (const char* control :
         {"Steer", "Brake", "Gas", "Reverse", "Horn", "Camera", "Arm", "Pause"}) {
        EXPECT_TRUE(
            world.Object(std::string("Canvas/Help/Pictures/") + control).GetComponent<UiImage>())
            << control;
    }
    EXPECT_EQ(world.TextOf("Canvas/Help/Pictures/ReverseKeys"), "R switches");
    EXPECT_EQ(world.TextOf("Canvas/Controls/Reverse/Hint"), "R: fwd / rev");
    // The value stored once the help has been shown; a test that wants no help over the screen
    // sets it before loading the level.
    EXPECT_EQ(world.prefs.GetInt("HelpSeen"), 3);
}

}  // namespace
}  // namespace gw::test
