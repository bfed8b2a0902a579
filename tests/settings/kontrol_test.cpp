/*
 * Drives the menu's button operations by name and checks what each one changes: the quality level,
 * a first-play flag, the sky, the store pages and quitting. Each test opens a fresh settings world
 * and reads the effect from the stored preferences, the scene, the host or the log. Much of the
 * checking is about what must not happen, such as a quality or sky choice being stored.
 */
#include <gtest/gtest.h>

#include "platform/log/log.h"
#include "platform/render/quality_level.h"
#include "platform/render/render_settings.h"
#include "settings_world.h"

namespace gw::test {
namespace {

class KontrolTest : public ::testing::Test {
  protected:
    void SetUp() override { s.Open(); }
    // Goes through the operation's registered name on the "Menu" object, the way a button does, so
    // a renamed operation fails here.
    void Call(const std::string& op) { s.Call("Menu", "kontrol", op); }
    std::string Sky() { return s.Get<RenderSettings>("RenderSettings").skybox.name; }

    SettingsWorld s;
};

TEST_F(KontrolTest, QualityButtonsApplyAtOnceAndStoreNothing) {
    Call("lows");
    EXPECT_EQ(QualityLevel(), 0);
    // The level is already in force after the press, with no change left waiting for a separate
    // apply.
    EXPECT_FALSE(ProcessQuality().hasPendingChanges());
    Call("yuksek");
    EXPECT_EQ(QualityLevel(), 2);
    EXPECT_FALSE(ProcessQuality().hasPendingChanges());
    // The buttons are pressed in the order 0, 2, 1, so each press has to change the level both
    // upwards and downwards.
    Call("orta");
    EXPECT_EQ(QualityLevel(), 1);
    EXPECT_TRUE(s.prefs.AllInts().empty());
}

TEST_F(KontrolTest, TheFirstPlayFlagIsOneAfterEveryPress) {
    Call("ilktamam");
    Call("ilktamam");
    EXPECT_EQ(s.prefs.GetInt("ilkoyun"), 1);
    // Pressing twice leaves one entry with the value 1, so the operation sets the flag and does
    // not count presses.
    EXPECT_EQ(s.prefs.AllInts().size(), 1u);
}

TEST_F(KontrolTest, EachSkyButtonSetsItsSkyForTheLoadedSceneOnly) {
    Call("skydegis");
    EXPECT_EQ(Sky(), "sky1");
    Call("skydegis2");
    EXPECT_EQ(Sky(), "sky2");
    Call("skydegis3");
    EXPECT_EQ(Sky(), "sky3");
    EXPECT_TRUE(s.prefs.AllInts().empty());
    // The same scene loaded again shows its own sky.
    s.Open();
    EXPECT_EQ(Sky(), "sky0");
}

TEST_F(KontrolTest, StorePagesComeFromTheConfigFileAndQuitEndsTheRun) {
    Call("rate");
    Call("more");
    EXPECT_EQ(s.host.opened, (std::vector<std::string>{"https://store.example.com/app",
                                                       "https://store.example.com/dev"}));
    // Checked before the quit button as well, so the store buttons cannot be what ended the run.
    EXPECT_FALSE(s.world.engine.quitRequested());
    Call("cikis");
    EXPECT_TRUE(s.world.engine.quitRequested());
}

// Three ways to fail: a page that is a number, a page that is absent, and a file that does not
// parse. Each press logs one line, which makes 3, and no page is opened.
TEST_F(KontrolTest, AMissingOrIncompleteStoreFileIsLoggedAndOpensNothing) {
    ScopedLogCapture log;
    s.world.assets.Write("config/store_pages.json", R"({"rate": 7})");
    Call("rate");
    Call("more");
    s.world.assets.Write("config/store_pages.json", "{not json");
    Call("rate");
    EXPECT_TRUE(s.host.opened.empty());
    EXPECT_EQ(log.Lines().size(), 3u);
}

TEST_F(KontrolTest, ASceneWithoutSkySettingsKeepsItsSky) {
    ScopedLogCapture log;
    // Deactivating the object is enough for the button to find no settings. It then logs the
    // problem and leaves the sky at "sky0".
    s.world.Object("RenderSettings").SetActive(false);
    Call("skydegis2");
    EXPECT_EQ(Sky(), "sky0");
    EXPECT_TRUE(log.Contains("no RenderSettings"));
}

}  // namespace
}  // namespace gw::test
