// The result panel's buttons: level changes, ads, the help overlay and the bell.

#include <climits>
#include <string>

#include <gtest/gtest.h>

#include "level_world.h"
#include "levelplay/success.h"
#include "platform/log/log.h"
#include "platform/render/quality_level.h"
#include "services/ads_manager.h"

namespace gw::test {
namespace {

class SuccessTest : public ::testing::Test {
  protected:
    // Looked up at every call, because a level reload replaces the panel along with its scene.
    Success& panel() { return *level.world.Object("Canvas/Buttons").GetComponent<Success>(); }
    int Interstitials() const { return level.ads->CountCalls("ShowInterstitial"); }
    // The player closes the interstitial on screen; until then no other ad is shown.
    void CloseInterstitial() {
        level.ads->events().interstitial.hidden.Fire(
            "inter", AdInfo{"inter", "Fake", "INTER", "", 0.01, "exact"});
    }
    // A reload ends in a scene of the same name, so the name alone proves nothing. The 99 written
    // on the current manager tells them apart: a fresh manager reads 0, a surviving one would
    // still hold 99.
    bool Reloads() {
        // The marker goes with the scene it was set on.
        level.manager().CollisionCount = 99;
        // The requested scene change is looked for only after a frame has run.
        level.RunFrames(1);
        return level.world.engine.scenes().activeSceneName() == "insaat" &&
               level.manager().CollisionCount == 0;
    }

    LevelWorld level;
};

TEST_F(SuccessTest, FindsTheManagerAtTheEndOfTheFirstFrame) {
    EXPECT_FALSE(panel().manager);
    level.Begin();
    EXPECT_EQ(panel().manager.get(), &level.manager());
}

TEST_F(SuccessTest, ContinueRaisesBothLevelKeysAndReloadsWithOrWithoutAnAd) {
    struct Case {
        const char* name;
        int level, highest;
        int levelAfter, highestAfter;
        bool adReady;
    };
    // Both keys go up by one, within limits. The damaged store would reach -2 and -19, but is
    // lifted to the lowest values, 0 and 1; INT_MAX stays where it is instead of overflowing.
    const Case cases[] = {
        {"replayed level 2", 2, 6, 3, 7, true},
        {"no interstitial ready", 2, 6, 3, 7, false},
        {"damaged store", -3, -20, 0, 1, true},
        {"the last number there is", INT_MAX, INT_MAX, INT_MAX, INT_MAX, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        level.LoadLevel();
        level.Begin();
        // The fake outlives the level reloads, so its calls are cleared to let Interstitials count
        // this case alone.
        level.ads->ClearCalls();
        level.ads->SetInterstitialReady("inter", c.adReady);
        level.prefs.SetInt("TruckLevelID", c.level);
        level.prefs.SetInt("TruckLevelNum", c.highest);
        ScopedLogCapture log;
        panel().Continue();
        EXPECT_EQ(level.Int("TruckLevelID"), c.levelAfter);
        EXPECT_EQ(level.Int("TruckLevelNum"), c.highestAfter);
        EXPECT_EQ(Interstitials(), c.adReady ? 1 : 0);
        // The logged number follows the unlock key, not the level played: the first case logs
        // levelsuan7 while TruckLevelID is 3.
        EXPECT_TRUE(log.Contains("levelsuan" + std::to_string(c.highestAfter)));
        // Checked while the ad is still open: the reload does not wait for the player to close it.
        EXPECT_TRUE(Reloads());
        // Without this the ad of one case would keep the next case's ad from showing.
        CloseInterstitial();
    }
}

TEST_F(SuccessTest, ContinueAfterAFirstSuccessRaisesTheUnlockASecondTime) {
    level.prefs.SetInt("TruckLevelNum", 1);  // a fresh store after the first start
    level.Begin();
    level.Park();
    // Four seconds and one frame after parking, the success itself has raised the unlock from 1 to
    // 2. Continue then raises it again to 3, while TruckLevelID only reaches 1.
    level.RunFrames(4 * kFramesPerSecond + 1);
    ASSERT_EQ(level.Int("TruckLevelNum"), 2);
    panel().Continue();
    EXPECT_EQ(level.Int("TruckLevelID"), 1);
    EXPECT_EQ(level.Int("TruckLevelNum"), 3);
}

TEST_F(SuccessTest, ContinuesonGoesTenLevelsBackButNotBelowTheFirst) {
    struct Case {
        int level, highest;
        int levelAfter, highestAfter;
    };
    // The two keys have different floors, 0 and 1. From 5 and 6 the step back would give -5 and
    // -4, so both are held; from 10 and 10 the level lands exactly on 0 and only the unlock is
    // lifted.
    for (const Case& c : {Case{29, 30, 19, 20}, Case{5, 6, 0, 1}, Case{10, 10, 0, 1}}) {
        SCOPED_TRACE(c.level);
        level.LoadLevel();
        level.Begin();
        level.ads->ClearCalls();
        level.ads->SetInterstitialReady("inter", true);
        level.prefs.SetInt("TruckLevelID", c.level);
        level.prefs.SetInt("TruckLevelNum", c.highest);
        ScopedLogCapture log;
        panel().Continueson();
        EXPECT_EQ(level.Int("TruckLevelID"), c.levelAfter);
        EXPECT_EQ(level.Int("TruckLevelNum"), c.highestAfter);
        EXPECT_EQ(Interstitials(), 1);
        EXPECT_TRUE(log.Contains("levelsuan" + std::to_string(c.highestAfter)));
        EXPECT_TRUE(Reloads());
        CloseInterstitial();
    }
}

TEST_F(SuccessTest, RetryReloadsWithTheKeysUnchanged) {
    level.Begin();
    level.ads->SetInterstitialReady("inter", true);
    level.prefs.SetInt("TruckLevelID", 4);
    level.prefs.SetInt("TruckLevelNum", 6);
    panel().Retry();
    EXPECT_EQ(Interstitials(), 1);
    EXPECT_TRUE(Reloads());
    // Read after the reload, so the start of the new scene is shown to leave the keys alone too.
    EXPECT_EQ(level.Int("TruckLevelID"), 4);
    EXPECT_EQ(level.Int("TruckLevelNum"), 6);
}

TEST_F(SuccessTest, MainMenuButtonLoadsTheMenuScene) {
    level.Begin();
    level.ads->SetInterstitialReady("inter", true);
    panel().giris();
    EXPECT_EQ(Interstitials(), 1);
    level.RunFrames(1);
    EXPECT_EQ(level.world.engine.scenes().activeSceneName(), "giris");
}

TEST_F(SuccessTest, ExitQuitsTheGame) {
    level.Begin();
    panel().Exit();
    EXPECT_TRUE(level.world.engine.quitRequested());
}

TEST_F(SuccessTest, SkipAsksForARewardedLevelSkip) {
    level.Begin();
    level.ads->SetRewardedAdReady("reward", true);
    panel().SKIP();
    EXPECT_EQ(level.ads->CountCalls("ShowRewardedAd"), 1);
    ASSERT_NE(AdsManager::Instance(), nullptr);
    // The ad has been asked for but no reward has come, so the skip is still waiting.
    EXPECT_TRUE(AdsManager::Instance()->skipPending());
}

// With no rewarded ad to show the panel says so, and says no more once one shows.
TEST_F(SuccessTest, SkipWithNoAdToShowSaysSo) {
    level.Begin();
    panel().SKIP();
    EXPECT_EQ(level.ads->CountCalls("ShowRewardedAd"), 0);
    EXPECT_TRUE(level.Active("Canvas/FailedMenu/NoAd"));
    level.ads->SetRewardedAdReady("reward", true);
    panel().SKIP();
    EXPECT_EQ(level.ads->CountCalls("ShowRewardedAd"), 1);
    EXPECT_FALSE(level.Active("Canvas/FailedMenu/NoAd"));
}

TEST_F(SuccessTest, BellAsksForAnInterstitialOnEveryFourthPress) {
    level.Begin();
    level.ads->SetInterstitialReady("inter", true);
    std::string counts;
    for (int press = 1; press <= 8; ++press) {
        panel().bellbtn();
        // Closed after each press, or the ad from the fourth press would still block the one due
        // at the eighth.
        CloseInterstitial();
        counts += std::to_string(level.Int("AdsCounter"));
    }
    // The counter wraps to 0 on the press that shows the ad, so eight presses give two ads.
    EXPECT_EQ(counts, "12301230");
    EXPECT_EQ(Interstitials(), 2);
}

TEST_F(SuccessTest, QualityButtonsSetTheRunningLevelOnly) {
    // The quality level is shared by the whole process, so it is kept here and put back at the end
    // for the tests that follow.
    const int before = QualityLevel();
    level.prefs.SetInt("Quality", 1);
    level.Begin();
    panel().low();
    EXPECT_EQ(QualityLevel(), 0);
    panel().med();
    EXPECT_EQ(QualityLevel(), 1);
    panel().highs();
    EXPECT_EQ(QualityLevel(), 2);
    // The last button set the running level to 2, so a stored value still at 1 shows that the
    // buttons do not write the preference.
    EXPECT_EQ(level.Int("Quality"), 1);
    SetQualityLevel(before, true);
}

TEST_F(SuccessTest, HelperButtonTogglesTheHelpOverlay) {
    level.Begin();
    EXPECT_FALSE(level.Active("Canvas/Helper"));
    panel().ActiveHelper();
    EXPECT_TRUE(level.Active("Canvas/Helper"));
    panel().ActiveHelper();
    EXPECT_FALSE(level.Active("Canvas/Helper"));

    // The manager goes at the fourth hit; its help overlay still opens and closes.
    panel().manager = nullptr;
    // The overlay was left closed above, so the same open and close sequence can be repeated
    // without a manager.
    panel().ActiveHelper();
    EXPECT_TRUE(level.Active("Canvas/Helper"));
    panel().ActiveHelper();
    EXPECT_FALSE(level.Active("Canvas/Helper"));
}

}  // namespace
}  // namespace gw::test
