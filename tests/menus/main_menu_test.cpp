/*
 * Runs a small menu scene and checks that its panel opens, that a scene change shows both loading
 * displays first, and that Exit asks the engine to quit. The operations are called by name on the
 * "Menu" object, as a button would do it.
 */
#include <gtest/gtest.h>

#include <string>

#include "menu_world.h"

namespace gw::test {
namespace {

class MainMenuTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The target of LoadLevel has to exist as a file before the load is requested.
        menu.WriteScene("Shop", R"([{"name": "ShopRoot"}])");
        ASSERT_TRUE(menu.LoadScene("giris", R"([
            {"name": "Menu", "components": [{"type": "MainMenu", "fields": {"Loading": "Loading"}},
                                            {"type": "bolumac", "fields": {"panel": "Levels"}}]},
            {"name": "Loading", "active": false},
            {"name": "Levels", "active": false},
            {"name": "Loader", "components": [{"type": "LoadingScreen", "fields": {
                "display": "Loader/Display"}}],
             "children": [{"name": "Display", "active": false}]}])"));
    }
    MenuWorld menu;
};

TEST_F(MainMenuTest, BolumacOpensItsPanelAtCreation) {
    // Loading alone leaves the panel hidden; it opens during the first frame.
    EXPECT_FALSE(menu.Active("Levels"));
    menu.world.Step();
    EXPECT_TRUE(menu.Active("Levels"));
}

TEST_F(MainMenuTest, LoadLevelShowsTheLoadingPanelThenTheNamedSceneReplacesTheMenu) {
    menu.world.Step();
    menu.Call("Menu", "MainMenu", "LoadLevel", std::string("Shop"));
    // Checked without a step in between: the panels show at once, while the load is still to
    // finish.
    EXPECT_TRUE(menu.Active("Loading"));
    EXPECT_TRUE(menu.Active("Loader/Display"));  // behind the loading display
    menu.FinishLoading();
    EXPECT_EQ(menu.world.engine.scenes().activeSceneName(), "Shop");
    EXPECT_EQ(menu.world.engine.FindPath("Menu"), nullptr);
}

TEST_F(MainMenuTest, ExitQuits) {
    menu.Call("Menu", "MainMenu", "Exit");
    EXPECT_TRUE(menu.world.engine.quitRequested());
}

}  // namespace
}  // namespace gw::test
