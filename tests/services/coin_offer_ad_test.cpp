// The coin shop's rewarded ad: its reward runs once, only for an ad watched to its end, and
// a level skip asked for earlier stays pending instead of riding on it.

#include <gtest/gtest.h>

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

TEST_F(CoinOfferAd, AFailedOrClosedAdOrALaterSkipRequestDropsTheOffer) {
    AdsManager& manager = StartManager();
    ads->SetRewardedAdReady(kRewardUnit, true);
    int rewards = 0;
    ASSERT_TRUE(manager.ShowCoinOffer([&] { ++rewards; }));
    // The newer request wins: the skip drops the waiting offer, so the reward advances the level
    // from 0 to 1 and gives no coins.
    manager.skiplevell();
    FireReward();
    EXPECT_EQ(rewards, 0);
    EXPECT_EQ(world.engine.prefs().GetInt("TruckLevelID"), 1) << "the skip was given";

    ASSERT_TRUE(manager.ShowCoinOffer([&] { ++rewards; }));
    const AdInfo info{kRewardUnit, "Fake", "REWARDED", "", 0.01, "exact"};
    // An ad that could not be displayed ends its offer, so the reward fired afterwards finds
    // nothing to run.
    ads->events().rewarded.displayFailed.Fire(kRewardUnit, AdErrorCode::NoFill, info);
    FireReward();
    ASSERT_TRUE(manager.ShowCoinOffer([&] { ++rewards; }));
    // Closing before any reward counts as not watched to the end. The order matters, since the
    // offer must already be gone when the late reward comes.
    ads->events().rewarded.hidden.Fire(kRewardUnit, info);
    FireReward();
    EXPECT_EQ(rewards, 0);
}

}  // namespace
}  // namespace gw::test
