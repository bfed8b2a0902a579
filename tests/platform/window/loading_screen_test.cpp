// The loading display: shown while a scene loads behind it, following the load's progress,
// gone with the old scene, hidden again when the load fails.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "platform/core/engine.h"
#include "platform/core/registry.h"
#include "platform/log/log.h"
#include "platform/ui/loading_screen.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_image.h"
#include "support/test_world.h"

namespace gw::test {
namespace {

// Moves its object into the scene that outlives loads, as a shared loading canvas would be.
struct KeepAcrossLoads : Component {
    void Awake() override { engine().DontDestroyOnLoad(&gameObject()); }
};
// Registered so that the scene text below can name the type in its JSON.
GW_REGISTER_COMPONENT(KeepAcrossLoads) {}

// Builds the menu scene as text. The display starts inactive, so finding it active proves that the
// load switched it on. The slider runs from 0 to 10 while the image's fill runs from 0 to 1, so a
// bar that ignored the slider's range would fail ExpectBarShows.
std::string MenuWithLoadingScreen(bool survivesLoads = false) {
    // The fragment brings its own trailing comma, so the component array is valid JSON with and
    // without it.
    const std::string keep = survivesLoads ? R"({"type": "KeepAcrossLoads"}, )" : "";
    return R"({"objects": [
        {"name": "Canvas", "components": [)" +
           keep + R"({"type": "LoadingScreen", "fields": {
            "display": "Canvas/Loading", "progressBar": "Canvas/Loading/Bar",
            "progressText": "Canvas/Loading/Percent"}}], "children": [
            {"name": "Loading", "active": false, "children": [
                {"name": "Bar", "components": [
                    {"type": "Slider", "fields": {"minValue": 0, "maxValue": 10}},
                    {"type": "Image", "fields": {"fillAmount": 1}}]},
                {"name": "Percent", "components": [{"type": "Text"}]}]}]}]})";
}

class LoadingScreenTest : public ::testing::Test {
  protected:
    void SetUp() override {
        world.assets.Write("scenes/insaat.json",
                           R"({"objects": [{"name": "Site"}, {"name": "Cones"}]})");
        // The text stops in the middle of an object: the file is there, but it cannot be parsed.
        world.assets.Write("scenes/broken.json", R"({"objects": [{"name": )");
    }
    void Load(bool survivesLoads = false) {
        ASSERT_TRUE(world.Load(MenuWithLoadingScreen(survivesLoads), "giris"));
        screen = world.engine.FindObjectOfType<LoadingScreen>();
        ASSERT_NE(screen, nullptr);
    }
    // Frames until the background load is over, with time for the worker between them.
    void StepUntilLoaded() {
        // The cap turns a load that never ends into a failed assertion instead of a hang; 500
        // rounds of 2 ms give the worker at least a second.
        for (int i = 0; i < 500 && world.engine.scenes().hasPendingLoad(); ++i) {
            world.Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        ASSERT_FALSE(world.engine.scenes().hasPendingLoad());
    }
    // Bar and label agree with the share the screen shows.
    void ExpectBarShows(float progress) {
        EXPECT_FLOAT_EQ(screen->progress(), progress);
        EXPECT_FLOAT_EQ(world.Object("Canvas/Loading/Bar").GetComponent<Slider>()->value,
                        progress * 10.0f);
        EXPECT_FLOAT_EQ(world.Object("Canvas/Loading/Bar").GetComponent<UiImage>()->fillAmount,
                        progress);
        // The cast cuts off the fraction, so adding 0.5 rounds to the nearest percent: 0.456 gives
        // 45.6 + 0.5 = 46.1, shown as "46%".
        EXPECT_EQ(world.Object("Canvas/Loading/Percent").GetComponent<Text>()->text,
                  std::to_string(static_cast<int>(progress * 100.0f + 0.5f)) + "%");
    }

    TestWorld world;
    LoadingScreen* screen = nullptr;
};

TEST_F(LoadingScreenTest, ShowsTheDisplayFollowsProgressAndGivesWayToTheScene) {
    Load();
    // True means that a loading screen took on the load; the last test gets false without one.
    EXPECT_TRUE(LoadingScreen::Load(world.engine, "insaat"));
    EXPECT_TRUE(world.Object("Canvas/Loading").activeSelf());
    EXPECT_TRUE(screen->loading());
    // How far the worker has got is not known here, so the bar is compared with the screen's own
    // figure instead of a fixed number.
    ExpectBarShows(screen->progress());
    EXPECT_LT(screen->progress(), 1.0f);

    // Each frame before the swap shows the load's progress as it stands.
    while (world.engine.scenes().activeSceneName() == "giris") {
        world.Step();
        // The step may have swapped the scenes, and this screen goes with the old one, so neither
        // it nor the bar may be read after that.
        if (world.engine.scenes().activeSceneName() != "giris") break;
        ExpectBarShows(screen->progress());
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(world.engine.scenes().activeSceneName(), "insaat");
    EXPECT_NE(world.engine.FindPath("Site"), nullptr);
    EXPECT_EQ(world.engine.FindObjectOfType<LoadingScreen>(), nullptr);
}

TEST_F(LoadingScreenTest, AScreenThatSurvivesTheLoadHidesItsDisplayAtTheEnd) {
    Load(/*survivesLoads=*/true);
    screen->LoadLevel("insaat");
    StepUntilLoaded();
    // StepUntilLoaded stops once no load is pending; one more frame runs before the screen's end
    // state is checked.
    world.Step();
    EXPECT_EQ(world.engine.scenes().activeSceneName(), "insaat");
    EXPECT_FALSE(screen->loading());
    // The end state is kept after hiding: slider 10, fill 1 and "100%".
    ExpectBarShows(1.0f);
    EXPECT_FALSE(world.Object("Canvas/Loading").activeSelf());
}

TEST_F(LoadingScreenTest, AFailedLoadHidesTheDisplayLogsAndStays) {
    struct Case {
        const char* scene;
        const char* logged;
    };
    // Three ways to fail: a file that does not parse, a scene with no file, and a name that is
    // refused because it is a path leading out of the folder.
    for (const Case& c : {Case{"broken", "broken"}, Case{"nowhere", "nowhere"},
                          Case{"../etc/passwd", "bad scene name"}}) {
        // The menu is loaded anew for each case, which also renews the screen pointer.
        Load();
        // Opened after Load, so what it captures comes from the failing load.
        ScopedLogCapture log;
        screen->LoadLevel(c.scene);
        StepUntilLoaded();
        world.Step();
        EXPECT_EQ(world.engine.scenes().activeSceneName(), "giris") << c.scene;
        EXPECT_FALSE(world.Object("Canvas/Loading").activeSelf()) << c.scene;
        EXPECT_FALSE(screen->loading()) << c.scene;
        EXPECT_TRUE(log.Contains("Loading screen: scene \"" + std::string(c.scene) +
                                 "\" could not be loaded"))
            << c.scene;
        EXPECT_TRUE(log.Contains(c.logged)) << c.scene;
    }
}

TEST_F(LoadingScreenTest, WithoutALoadingScreenTheSceneLoadsAtTheEndOfTheFrame) {
    ASSERT_TRUE(world.Load(R"({"objects": [{"name": "Menu"}]})", "giris"));
    // False reports that no loading screen was found, yet the scene is still requested and one
    // step is enough to bring it in.
    EXPECT_FALSE(LoadingScreen::Load(world.engine, "insaat"));
    world.Step();
    EXPECT_EQ(world.engine.scenes().activeSceneName(), "insaat");
}

}  // namespace
}  // namespace gw::test
