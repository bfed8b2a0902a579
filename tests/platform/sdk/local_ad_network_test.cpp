/*
 * Drives LocalAdNetwork by hand on a made-up clock: a test asks for loads and shows, then calls
 * Pump with the current time in seconds, and load answers arrive as events during a pump. The
 * times are absolute, not steps, and rise within a test. A Journal turns events into strings in
 * order of arrival, so one list comparison checks what was sent, how often and in which order.
 * Fill rates are checked by counting over many loads, with a fixed seed keeping the result the
 * same.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/sdk/local_ad_network.h"
#include "platform/sdk/local_ad_settings.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace gw {
namespace {

// Writes every event of both formats into one journal, to read back their order.
class Journal {
  public:
    // The handlers capture this, so a Journal must stay where it was built and must not be copied
    // or moved.
    explicit Journal(AdMediation& ads) {
        Watch(ads.events().interstitial, "inter");
        Watch(ads.events().rewarded, "rewarded");
        Watch(ads.events().appOpen, "appopen");
        // The banner is wired by hand instead of through Watch, as just its load, failure and
        // payment are noted.
        BannerAdEvents& banner = ads.events().banner;
        subs_.push_back(banner.loaded.Subscribe([this](const std::string& unit, const AdInfo&) {
            entries.push_back("banner:loaded:" + unit);
        }));
        subs_.push_back(
            banner.loadFailed.Subscribe([this](const std::string& unit, AdErrorCode code) {
                entries.push_back("banner:failed:" + unit + ":" + AdErrorCodeName(code));
            }));
        subs_.push_back(
            banner.revenuePaid.Subscribe([this](const std::string& unit, const AdInfo&) {
                entries.push_back("banner:paid:" + unit);
            }));
        subs_.push_back(ads.events().rewardedReceivedReward.Subscribe(
            [this](const std::string& unit, const std::string& label, int amount, const AdInfo&) {
                entries.push_back("rewarded:reward:" + unit + ":" + label + ":" +
                                  std::to_string(amount));
            }));
    }
    // Empties the journal as it reads, so each check sees just the events since the previous Take.
    std::vector<std::string> Take() { return std::exchange(entries, {}); }
    std::vector<std::string> entries;

  private:
    void Watch(FullScreenAdEvents& events, const std::string& format) {
        // Makes a handler for one event name. format is captured by value because the handlers
        // live on after Watch returns; what can stay a pointer since it is given string literals.
        auto note = [this, format](const char* what) {
            return [this, format, what](const std::string& unit, const AdInfo&) {
                entries.push_back(format + ":" + what + ":" + unit);
            };
        };
        subs_.push_back(events.loaded.Subscribe(note("loaded")));
        subs_.push_back(events.displayed.Subscribe(note("displayed")));
        subs_.push_back(events.hidden.Subscribe(note("hidden")));
        subs_.push_back(events.revenuePaid.Subscribe(note("paid")));
        subs_.push_back(events.displayFailed.Subscribe(
            [this, format](const std::string& unit, AdErrorCode code, const AdInfo&) {
                entries.push_back(format + ":displayFailed:" + unit + ":" + AdErrorCodeName(code));
            }));
        subs_.push_back(
            events.loadFailed.Subscribe([this, format](const std::string& unit, AdErrorCode code) {
                entries.push_back(format + ":failed:" + unit + ":" + AdErrorCodeName(code));
            }));
    }
    // Declared after entries and so destroyed before it: the handlers are cancelled while the
    // vector they write to still exists.
    std::vector<AdSubscription> subs_;
};

// Outcomes of many loads asked for at once, in the order asked.
std::vector<bool> FillPattern(double fill, int loads) {
    LocalAdNetwork ads(fill);
    // Each unit is named by its index, which the handler turns back into a place in this vector. A
    // load that fails leaves its place false.
    std::vector<bool> filled(loads, false);
    std::vector<AdSubscription> subs;
    subs.push_back(ads.events().interstitial.loaded.Subscribe(
        [&](const std::string& unit, const AdInfo&) { filled[std::stoi(unit)] = true; }));
    for (int i = 0; i < loads; ++i) ads.LoadInterstitial(std::to_string(i));
    // The loads were asked for before the clock first moved, so a single pump at exactly the load
    // delay answers them all.
    ads.Pump(LocalAdNetwork::kLoadSeconds);
    return filled;
}

// The bounds are inclusive counts out of 400 loads, with room for chance around the expected
// share: 0.5 expects 200 and accepts 160 to 240, 0.1 expects 40 and accepts 20 to 60. At the ends
// both bounds meet, so not one load may differ.
struct FillCase {
    double fill;
    int minFilled;
    int maxFilled;
};

// GoogleTest finds this through the namespace of FillCase and prints the fill in test output
// instead of the raw bytes of the struct.
void PrintTo(const FillCase& c, std::ostream* os) {
    *os << "fill " << c.fill;
}

class LocalAdFill : public ::testing::TestWithParam<FillCase> {};

TEST_P(LocalAdFill, SharesOfFilledLoadsRepeatRunToRun) {
    const FillCase c = GetParam();
    constexpr int kLoads = 400;
    const std::vector<bool> first = FillPattern(c.fill, kLoads);
    const int filled = static_cast<int>(std::count(first.begin(), first.end(), true));
    EXPECT_GE(filled, c.minFilled);
    EXPECT_LE(filled, c.maxFilled);
    EXPECT_EQ(FillPattern(c.fill, kLoads), first);  // a fixed seed: the same run again
}

INSTANTIATE_TEST_SUITE_P(
    Fills, LocalAdFill,
    ::testing::Values(FillCase{1.0, 400, 400}, FillCase{0.0, 0, 0}, FillCase{0.5, 160, 240},
                      FillCase{0.1, 20, 60},
                      // Values outside 0..1 act as the nearest end; not a number never fills.
                      FillCase{7.0, 400, 400}, FillCase{-1.0, 0, 0},
                      FillCase{std::numeric_limits<double>::quiet_NaN(), 0, 0}));

TEST(LocalAdNetwork, HalfFillMixesFilledAndFailedLoadsEachAnsweredOnce) {
    LocalAdNetwork ads(0.5);
    Journal journal(ads);
    for (int i = 0; i < 40; ++i) ads.LoadRewardedAd("r" + std::to_string(i));
    ads.Pump(LocalAdNetwork::kLoadSeconds);
    std::vector<std::string> events = journal.Take();
    ASSERT_EQ(events.size(), 40u);
    int ready = 0;
    // Answers come in the order asked, so event i belongs to unit ri, and readiness tells which of
    // the two events it must be. With exactly 40 events for 40 units, none is left out or answered
    // twice.
    for (int i = 0; i < 40; ++i) {
        const std::string unit = "r" + std::to_string(i);
        const bool isReady = ads.IsRewardedAdReady(unit);
        ready += isReady;
        EXPECT_EQ(events[i],
                  isReady ? "rewarded:loaded:" + unit : "rewarded:failed:" + unit + ":NoFill");
    }
    EXPECT_GT(ready, 0);
    EXPECT_LT(ready, 40);
}

TEST(LocalAdNetwork, LoadAnswersAfterItsDelayOnThePump) {
    LocalAdNetwork ads(1.0);
    Journal journal(ads);
    // Moves the clock before the load, so the answer is due at 10.5 and not at 0.5: the delay
    // counts from the last pumped time.
    ads.Pump(10.0);
    ads.LoadInterstitial("inter");
    EXPECT_FALSE(ads.IsInterstitialReady("inter"));
    ads.Pump(10.49);
    EXPECT_THAT(journal.Take(), IsEmpty());
    // Frame times summed in double land a hair short of the exact delay.
    ads.Pump(10.0 + LocalAdNetwork::kLoadSeconds - 1e-12);
    EXPECT_THAT(journal.Take(), ElementsAre("inter:loaded:inter"));
    EXPECT_TRUE(ads.IsInterstitialReady("inter"));
    EXPECT_FALSE(ads.IsRewardedAdReady("inter"));  // formats keep their own ads
}

TEST(LocalAdNetwork, InterstitialShowsForItsTimeThenHides) {
    LocalAdNetwork ads(1.0);
    Journal journal(ads);
    ads.LoadInterstitial("inter");
    ads.Pump(1.0);
    journal.Take();

    // The clock stands at 1.0 and an interstitial stays up for 2 s here, so it is still showing at
    // 2.99 and gone at 3.0.
    ads.ShowInterstitial("inter", "menu", "");
    EXPECT_FALSE(ads.IsInterstitialReady("inter"));  // a shown ad is used up
    EXPECT_TRUE(ads.showingFullScreenAd());
    EXPECT_EQ(ads.showingLabel(), "Interstitial ad (inter)");
    // Pumping the same time again moves nothing forward, yet display and payment must both have
    // been reported by now.
    ads.Pump(1.0);
    EXPECT_THAT(journal.Take(), ElementsAre("inter:displayed:inter", "inter:paid:inter"));
    ads.Pump(2.99);
    EXPECT_THAT(journal.Take(), IsEmpty());
    EXPECT_TRUE(ads.showingFullScreenAd());
    ads.Pump(3.0);
    EXPECT_THAT(journal.Take(), ElementsAre("inter:hidden:inter"));
    EXPECT_FALSE(ads.showingFullScreenAd());
    EXPECT_EQ(ads.showingLabel(), "");
}

TEST(LocalAdNetwork, RewardedAdRewardsBeforeItHides) {
    LocalAdNetwork ads(1.0);
    ads.SetShowSeconds(5.0);
    Journal journal(ads);
    AdInfo rewardInfo;
    auto sub = ads.events().rewardedReceivedReward.Subscribe(
        [&](const std::string&, const std::string&, int, const AdInfo& info) {
            rewardInfo = info;
            // The ad has closed by the time the player is rewarded.
            EXPECT_FALSE(ads.showingFullScreenAd());
        });
    ads.LoadRewardedAd("rw");
    ads.Pump(0.5);
    ads.ShowRewardedAd("rw", "skip", "data");
    EXPECT_EQ(ads.showingLabel(), "Rewarded ad (rw)");
    // Shown at 0.5 with 5 s set, the ad ends at 5.5; this pump is a hair early and must neither
    // reward nor hide.
    ads.Pump(5.49);
    ads.Pump(5.5);
    // The reward entry reads as unit "rw", label "reward", amount 1. It comes before hidden, so
    // code that reacts to the closing already knows whether the player earned something.
    EXPECT_THAT(journal.Take(),
                ElementsAre("rewarded:loaded:rw", "rewarded:displayed:rw", "rewarded:paid:rw",
                            "rewarded:reward:rw:reward:1", "rewarded:hidden:rw"));
    EXPECT_EQ(rewardInfo.adUnitId, "rw");
    // The placement comes from the show call, as the load named none.
    EXPECT_EQ(rewardInfo.placement, "skip");
    EXPECT_EQ(rewardInfo.format, "REWARDED");
    EXPECT_EQ(rewardInfo.networkName, "Local");
    EXPECT_GT(rewardInfo.revenue, 0);
}

TEST(LocalAdNetwork, ShowOfAnAdThatIsNotReadyOrWhileAnotherShowsFailsToDisplay) {
    LocalAdNetwork ads(1.0);
    Journal journal(ads);
    ads.ShowInterstitial("never-loaded", "", "");
    ads.LoadRewardedAd("pending");
    ads.ShowRewardedAd("pending", "", "");  // asked for, not yet filled
    EXPECT_FALSE(ads.showingFullScreenAd());
    // Stops just short of 0.5, when the pending load would be answered, so the journal holds the
    // two refusals and nothing else.
    ads.Pump(0.49);
    EXPECT_THAT(journal.Take(), ElementsAre("inter:displayFailed:never-loaded:AdNotReady",
                                            "rewarded:displayFailed:pending:AdNotReady"));

    ads.LoadInterstitial("inter");
    ads.Pump(1.0);
    // Drops both load answers: "pending" was due at 0.5, and "inter", asked for at 0.49, at 0.99.
    journal.Take();
    ads.ShowInterstitial("inter", "", "");
    ads.ShowRewardedAd("pending", "", "");  // one full-screen ad at a time
    // A refused show does not use up the ad, so it can still be shown later.
    EXPECT_TRUE(ads.IsRewardedAdReady("pending"));
    ads.ShowInterstitial("inter", "", "");  // already on screen
    // The long jump also proves that refused shows are not queued: nothing is displayed after the
    // interstitial hides.
    ads.Pump(10.0);
    EXPECT_THAT(journal.Take(),
                ElementsAre("inter:displayed:inter", "inter:paid:inter",
                            "rewarded:displayFailed:pending:AlreadyShowing",
                            "inter:displayFailed:inter:AlreadyShowing", "inter:hidden:inter"));
}

TEST(LocalAdNetwork, FailedLoadsReportTheConfiguredErrorCode) {
    LocalAdNetwork ads(LocalAdSettings{.fill = 0, .error = AdErrorCode::NetworkTimeout});
    Journal journal(ads);
    ads.LoadInterstitial("inter");
    ads.LoadAppOpenAd("open");
    // Creating a banner is itself a request for a load, so it gets an answer without any load
    // call.
    ads.CreateBanner("banner", BannerPosition::TopCenter);
    ads.Pump(LocalAdNetwork::kLoadSeconds);
    EXPECT_THAT(journal.Take(), ElementsAre("inter:failed:inter:NetworkTimeout",
                                            "appopen:failed:open:NetworkTimeout",
                                            "banner:failed:banner:NetworkTimeout"));
    // A load that failed leaves no ad record behind for the unit.
    EXPECT_FALSE(ads.GetAdInfo("inter"));
}

TEST(LocalAdNetwork, EveryShownAdPaysWithTheRecordOfThatAd) {
    LocalAdNetwork ads(1.0);
    std::vector<AdInfo> paid;
    std::vector<AdSubscription> subs;
    // The four payment events share one type, so a single loop can subscribe to them. The list
    // holds pointers so that the handlers go to the network's own events and not to copies.
    for (AdUnitEvent* event :
         {&ads.events().interstitial.revenuePaid, &ads.events().rewarded.revenuePaid,
          &ads.events().appOpen.revenuePaid, &ads.events().banner.revenuePaid}) {
        subs.push_back(event->Subscribe(
            [&](const std::string&, const AdInfo& info) { paid.push_back(info); }));
    }
    ads.LoadInterstitial("inter");
    ads.LoadRewardedAd("rw");
    ads.LoadAppOpenAd("open");
    ads.CreateBanner("banner", BannerPosition::TopCenter);
    ads.Pump(1.0);
    EXPECT_THAT(paid, IsEmpty()) << "loaded is not shown";
    ads.ShowInterstitial("inter", "continue", "");
    // Each full-screen ad needs time to close before the next show, or that show would be refused:
    // the interstitial runs from 1.0 to 3.0, and the rewarded ad shown at 4.0 is gone by 7.0. The
    // banner may be shown alongside the app-open ad because it does not fill the screen.
    ads.Pump(4.0);
    ads.ShowRewardedAd("rw", "skip", "");
    ads.Pump(7.0);
    ads.ShowAppOpenAd("open", "", "");
    ads.ShowBanner("banner");
    ads.Pump(10.0);
    ASSERT_EQ(paid.size(), 4u);
    struct Expected {
        const char* unit;
        const char* format;
        const char* placement;
    };
    // Listed in the order of payment, which follows the order of the show calls.
    const Expected expected[] = {{"inter", "INTER", "continue"},
                                 {"rw", "REWARDED", "skip"},
                                 {"open", "APPOPEN", ""},
                                 {"banner", "BANNER", ""}};
    for (size_t i = 0; i < paid.size(); ++i) {
        EXPECT_EQ(paid[i].adUnitId, expected[i].unit);
        EXPECT_EQ(paid[i].format, expected[i].format);
        EXPECT_EQ(paid[i].placement, expected[i].placement);
        EXPECT_EQ(paid[i].networkName, "Local");
        EXPECT_EQ(paid[i].revenuePrecision, "estimated");
        EXPECT_GT(paid[i].revenue, 0);
        // The network answers for the unit with the record of its latest ad.
        const std::optional<AdInfo> latest = ads.GetAdInfo(expected[i].unit);
        // Stops the test here, as the next line reads through the optional.
        ASSERT_TRUE(latest);
        EXPECT_EQ(latest->placement, expected[i].placement);
    }
}

TEST(LocalAdNetwork, BannerLoadsByItselfPaysOnceAShownAdAndRefreshes) {
    LocalAdSettings settings;
    settings.bannerRefreshSeconds = 30;
    LocalAdNetwork ads(settings);
    Journal journal(ads);
    ads.CreateBanner("banner", BannerPosition::TopCenter);
    ads.CreateBanner("banner", BannerPosition::TopCenter);  // one banner a unit
    ads.Pump(0.5);
    EXPECT_THAT(journal.Take(), ElementsAre("banner:loaded:banner")) << "not shown: no pay";
    EXPECT_FALSE(ads.visibleBanner());

    ads.ShowBanner("banner");
    // Showing a banner that is already visible must not pay for the same ad again.
    ads.ShowBanner("banner");
    ads.Pump(1.0);
    EXPECT_THAT(journal.Take(), ElementsAre("banner:paid:banner"));
    ASSERT_TRUE(ads.visibleBanner());
    EXPECT_EQ(ads.visibleBanner()->position, BannerPosition::TopCenter);

    // Worked through: the first answer came at 0.5, so the next load goes out at 30.5 and is
    // answered at 31.0. One pump has to carry out both steps, each counted from its own due time
    // and not from the time of the pump.
    ads.Pump(31.0);  // 30 s after the answer the next load goes out; its ad is seen at once
    EXPECT_THAT(journal.Take(), ElementsAre("banner:loaded:banner", "banner:paid:banner"));
    ads.HideBanner("banner");
    // Again 30 s after the answer at 31.0, a load goes out at 61.0 and is answered at 61.5. A
    // hidden banner keeps refreshing, but is not paid for.
    ads.Pump(61.5);
    EXPECT_THAT(journal.Take(), ElementsAre("banner:loaded:banner"));
    EXPECT_FALSE(ads.visibleBanner());
}

TEST(LocalAdNetwork, HandlersThatLoadAgainAreAnsweredOnLaterPumps) {
    LocalAdNetwork ads(1.0);
    Journal journal(ads);
    // Loads from inside a handler, so the network must accept new requests while it is still
    // sending events.
    auto reload = ads.events().interstitial.hidden.Subscribe(
        [&](const std::string& unit, const AdInfo&) { ads.LoadInterstitial(unit); });
    ads.LoadInterstitial("inter");
    ads.Pump(0.5);
    ads.ShowInterstitial("inter", "", "");
    // The ad shown at 0.5 hides here, and the load its handler asks for gets a full delay of its
    // own. It is due at 3.0 and so cannot be answered by this same pump.
    ads.Pump(2.5);
    EXPECT_FALSE(ads.IsInterstitialReady("inter"));
    ads.Pump(3.0);
    EXPECT_TRUE(ads.IsInterstitialReady("inter"));
    EXPECT_THAT(journal.Take(),
                ElementsAre("inter:loaded:inter", "inter:displayed:inter", "inter:paid:inter",
                            "inter:hidden:inter", "inter:loaded:inter"));
}

}  // namespace
}  // namespace gw
