// The coin shop's rewarded ad: its reward runs once, only for an ad watched to its end, a
// level skip asked for earlier stays pending instead of riding on it, and nothing asked for
// while the ad is on screen takes the reward away.

#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "ads_fixture.h"
#include "platform/prefs/prefs.h"

namespace gw::test {
namespace {

using CoinOfferAd = AdsWorld;

// The stored callback is used up by the first reward. Were it kept, a repeated reward event would
// pay out twice, giving 2 here.
TEST_F(CoinOfferAd, TheRewardRunsOnceAfterAShownAd) {
    AdsManager& manager = StartManager();
    ads->SetRewardedAdReady(kRewardUnit, true);
    int rewards = 0;
    ASSERT_TRUE(manager.ShowCoinOffer([&] { ++rewards; }));
    FireReward();
    FireReward();
    EXPECT_EQ(rewards, 1);
}

// A false result tells the caller that no ad was shown. The callback must be dropped too, or the
// reward of some later ad would pay for this offer.
TEST_F(CoinOfferAd, WithNoAdReadyNothingIsKept) {
    AdsManager& manager = StartManager();
    ads->SetRewardedAdReady(kRewardUnit, false);
    int rewards = 0;
    EXPECT_FALSE(manager.ShowCoinOffer([&] { ++rewards; }));
    FireReward();
    EXPECT_EQ(rewards, 0);
}

// Both a skip and an offer are waiting when the reward arrives, and the offer takes it. The level
// stays at 0, its unset value, and the skip waits for another ad.
TEST_F(CoinOfferAd, APendingLevelSkipIsNotGivenByTheCoinAd) {
    AdsManager& manager = StartManager();
    manager.skiplevell();
    ads->SetRewardedAdReady(kRewardUnit, true);
    int rewards = 0;
    ASSERT_TRUE(manager.ShowCoinOffer([&] { ++rewards; }));
    FireReward();
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(world.engine.prefs().GetInt("TruckLevelID"), 0);
    EXPECT_TRUE(manager.skipPending());
}

TEST_F(CoinOfferAd, AFailedOrClosedAdDropsTheOffer) {
    AdsManager& manager = StartManager();
    ads->SetRewardedAdReady(kRewardUnit, true);
    int rewards = 0;
    const AdInfo info{kRewardUnit, "Fake", "REWARDED", "", 0.01, "exact"};
    ASSERT_TRUE(manager.ShowCoinOffer([&] { ++rewards; }));
    ads->events().rewarded.displayFailed.Fire(kRewardUnit, AdErrorCode::NoFill, info);
    FireReward();
    ASSERT_TRUE(manager.ShowCoinOffer([&] { ++rewards; }));
    CloseAd(ads->events().rewarded, kRewardUnit);
    FireReward();
    EXPECT_EQ(rewards, 0);
}

// A second press of WATCH, or any other ad request, while the coins' ad is on screen keeps
// that ad's reward and shows nothing more; once the ad has closed requests work again.
TEST_F(CoinOfferAd, WhileItsAdIsOnScreenNoRequestChangesAnything) {
    AdsManager& manager = StartManager();
    ads->SetRewardedAdReady(kRewardUnit, true);
    ads->SetInterstitialReady(kIntersUnit, true);
    ads->SetAppOpenAdReady(kAppOpenUnit, true);
    int rewards = 0, secondRewards = 0;
    const std::pair<const char*, std::function<void()>> requests[] = {
        {"coins again", [&] { EXPECT_TRUE(manager.ShowCoinOffer([&] { ++secondRewards; })); }},
        {"level skip", [&] { manager.skiplevell(); }},
        {"extra time", [&] { manager.ShowReward(); }},
        {"interstitial", [&] { manager.ShowInters(); }},
        {"app-open ad", [&] { manager.ShowAdIfReady(); }}};
    for (const auto& [name, request] : requests) {
        SCOPED_TRACE(name);
        rewards = 0;
        ASSERT_TRUE(manager.ShowCoinOffer([&] { ++rewards; }));
        ads->ClearCalls();
        request();
        for (const char* show : {"ShowRewardedAd", "ShowInterstitial", "ShowAppOpenAd"}) {
            EXPECT_EQ(ads->CountCalls(show), 0) << show;
        }
        FireReward();
        CloseAd(ads->events().rewarded, kRewardUnit);
        EXPECT_EQ(rewards, 1);
        EXPECT_EQ(secondRewards, 0);
        EXPECT_FALSE(manager.skipPending());
        EXPECT_EQ(world.engine.prefs().GetInt("TruckLevelID"), 0);
    }
    manager.ShowInters();
    EXPECT_EQ(ads->CountCalls("ShowInterstitial"), 1) << "closed, the ad lets the next one show";
}

}  // namespace
}  // namespace gw::test
