// What the window draws of the local ad network: the card over a full-screen ad and the
// banner strip.

#include <gtest/gtest.h>

#include "platform/sdk/local_ad_network.h"
#include "platform/window/ad_views.h"

namespace gw::test {
namespace {

TEST(AdViewsTest, CardCountsDownTheShowingAdAndGoesWithIt) {
    LocalAdNetwork ads(1.0);
    EXPECT_FALSE(AdCardOf(nullptr));
    EXPECT_FALSE(AdCardOf(&ads));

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
        const auto card = AdCardOf(&ads);
        ASSERT_TRUE(card) << s.now;
        EXPECT_EQ(card->label, "Interstitial ad (inter)");
        EXPECT_EQ(card->secondsLeft, s.secondsLeft) << s.now;
    }
    ads.Pump(2.5);
    EXPECT_FALSE(AdCardOf(&ads));

    // The next ad counts from its own start, for the time the network shows it.
    ads.SetShowSeconds(5);
    ads.LoadRewardedAd("rw");
    ads.Pump(3.0);
    ads.ShowRewardedAd("rw", "skip", "");
    const auto card = AdCardOf(&ads);
    ASSERT_TRUE(card);
    EXPECT_EQ(card->label, "Rewarded ad (rw)");
    EXPECT_EQ(card->secondsLeft, 5);
}

TEST(AdViewsTest, BannerIsAPhoneBannerAtTheTopCentreAndShowsOnlyWithAnAd) {
    struct Case {
        glm::ivec2 screen;
        Rect expected;
    };
    for (const Case& c : {Case{{1280, 720}, {{384, 640}, {896, 720}}},
                          Case{{640, 480}, {{192, 440}, {448, 480}}},  // narrow: by the width
                          Case{{2560, 720}, {{960, 620}, {1600, 720}}}}) {
        EXPECT_EQ(BannerRect(c.screen, BannerPosition::TopCenter), c.expected);
    }
    EXPECT_EQ(BannerRect({1280, 720}, BannerPosition::BottomCenter), (Rect{{384, 0}, {896, 80}}));

    LocalAdNetwork ads(1.0);
    ads.CreateBanner("banner", BannerPosition::TopCenter);
    ads.ShowBanner("banner");
    EXPECT_FALSE(AdBannerOf(&ads, {1280, 720})) << "shown, but its ad has not loaded";
    ads.Pump(LocalAdNetwork::kLoadSeconds);
    const auto banner = AdBannerOf(&ads, {1280, 720});
    ASSERT_TRUE(banner);
    EXPECT_EQ(banner->label, "Banner (banner)");
    EXPECT_EQ(banner->rect, (Rect{{384, 640}, {896, 720}}));
    ads.HideBanner("banner");
    EXPECT_FALSE(AdBannerOf(&ads, {1280, 720}));
}

}  // namespace
}  // namespace gw::test
