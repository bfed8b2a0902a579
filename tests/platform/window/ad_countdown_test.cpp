// The card over a full-screen ad: which ad, and the seconds until it closes.

#include <gtest/gtest.h>

#include "platform/sdk/local_ad_network.h"
#include "platform/window/ad_countdown.h"

namespace gw::test {
namespace {

TEST(AdCountdownTest, CountsDownTheShowingAdAndGoesWithIt) {
    LocalAdNetwork ads(1.0);
    AdCountdown countdown;
    EXPECT_FALSE(countdown.Update(nullptr, 0.0));
    EXPECT_FALSE(countdown.Update(&ads, 0.0));

    ads.LoadInterstitial("inter");
    ads.Pump(LocalAdNetwork::kLoadSeconds);
    ads.ShowInterstitial("inter", "level", "");
    struct Step {
        double now;
        int secondsLeft;
    };
    // Shown at 0.5 for 2 s: whole seconds, rounded up, so "0" never shows while it is up.
    for (const Step& s : {Step{0.5, 2}, Step{1.2, 2}, Step{1.5, 1}, Step{2.4, 1}}) {
        ads.Pump(s.now);
        const auto card = countdown.Update(&ads, s.now);
        ASSERT_TRUE(card) << s.now;
        EXPECT_EQ(card->label, "Interstitial ad (inter)");
        EXPECT_EQ(card->secondsLeft, s.secondsLeft) << s.now;
    }
    ads.Pump(2.5);
    EXPECT_FALSE(countdown.Update(&ads, 2.5));

    // The next ad counts from its own start.
    ads.LoadRewardedAd("rw");
    ads.Pump(3.0);
    ads.ShowRewardedAd("rw", "skip", "");
    const auto card = countdown.Update(&ads, 3.0);
    ASSERT_TRUE(card);
    EXPECT_EQ(card->label, "Rewarded ad (rw)");
    EXPECT_EQ(card->secondsLeft, 2);
}

}  // namespace
}  // namespace gw::test
