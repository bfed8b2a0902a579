// The ad manager's start-up: the calls it makes and their order, the analytics dependency
// check on its worker thread, the banner's log lines and the app-open ad on resume.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ads_fixture.h"
#include "platform/log/log.h"
#include "platform/sdk/service_system.h"

using ::testing::ElementsAre;

namespace gw::test {
namespace {

// Keeps the lines with the manager's own prefix, so that output from elsewhere during start-up
// does not disturb the exact comparison.
std::vector<std::string> ManagerLines(const ScopedLogCapture& log) {
    std::vector<std::string> lines;
    for (const LogLine& line : log.Lines()) {
        if (line.text.starts_with("AdsManager: ")) lines.push_back(line.text);
    }
    return lines;
}

using AdsStartUp = AdsWorld;

// Pins the full start-up sequence. The app-open ad is asked for before the SDK key is set, and the
// banner is shown last, after both other formats have begun loading. A reordered, added or dropped
// call fails the match.
TEST_F(AdsStartUp, StartsTheNetworkTheBannerAndBothFormatsInOrderWithoutLoggingIds) {
    ScopedLogCapture log;
    StartManager();
    EXPECT_THAT(
        ads->calls(),
        ElementsAre(
            AdCall{"IsAppOpenAdReady", {kAppOpenUnit}}, AdCall{"LoadAppOpenAd", {kAppOpenUnit}},
            AdCall{"SetSdkKey", {kSdkKey}}, AdCall{"Initialize", {}},
            AdCall{"CreateBanner", {kBannerUnit, "TopCenter"}},
            AdCall{"SetBannerExtraParameter", {kBannerUnit, "adaptive_banner", "false"}},
            AdCall{"SetBannerBackgroundColor", {kBannerUnit, "0.00", "0.00", "0.00", "0.00"}},
            AdCall{"LoadInterstitial", {kIntersUnit}}, AdCall{"LoadRewardedAd", {kRewardUnit}},
            AdCall{"ShowBanner", {kBannerUnit}}));
    EXPECT_THAT(ManagerLines(log), ElementsAre("AdsManager: starting the ad mediation SDK",
                                               "AdsManager: setting up interstitial ads",
                                               "AdsManager: loading an interstitial",
                                               "AdsManager: setting up rewarded ads",
                                               "AdsManager: loading a rewarded ad"));
    // The same ids that must appear in the calls above must not appear in the log. A failure
    // message prints the id it found.
    for (const char* secret : {kSdkKey, kAppOpenUnit, kBannerUnit, kIntersUnit, kRewardUnit}) {
        EXPECT_FALSE(log.Contains(secret)) << secret;
    }
    // Every format's revenue reaches the analytics handler; three formats report further.
    AdEvents& events = ads->events();
    EXPECT_EQ(events.interstitial.revenuePaid.handlerCount(), 2u);
    EXPECT_EQ(events.rewarded.revenuePaid.handlerCount(), 2u);
    EXPECT_EQ(events.banner.revenuePaid.handlerCount(), 2u);
    EXPECT_EQ(events.mediumRectangleRevenuePaid.handlerCount(), 1u);
    EXPECT_EQ(events.appOpen.revenuePaid.handlerCount(), 1u);
    EXPECT_EQ(events.sdkInitialized.handlerCount(), 1u);
}

// Exact log lines for the three banner events, including the error code written by name. The call
// list is cleared first so that a reload after the failure would be noticed.
TEST_F(AdsStartUp, BannerEventsOnlyLog) {
    StartManager();
    ads->ClearCalls();
    ScopedLogCapture log;
    const AdInfo info{kBannerUnit, "Fake", "BANNER", "", 0.0005, "exact"};
    BannerAdEvents& banner = ads->events().banner;
    banner.loaded.Fire(kBannerUnit, info);
    banner.loadFailed.Fire(kBannerUnit, AdErrorCode::NetworkError);
    banner.clicked.Fire(kBannerUnit, info);
    std::vector<std::string> lines;
    for (const LogLine& line : log.Lines()) lines.push_back(line.text);
    EXPECT_THAT(lines, ElementsAre("Banner ad loaded",
                                   "Banner ad failed to load with error code: NetworkError",
                                   "Banner ad clicked"));
    EXPECT_TRUE(ads->calls().empty()) << "banners are not retried by the manager";
}

struct DependencyCase {
    const char* name;
    DependencyStatus status;
    // How often the default analytics app is expected to be fetched: once when the dependencies
    // are available, otherwise not at all.
    int defaultApps;
    const char* error;  // null: none
};

void PrintTo(const DependencyCase& c, std::ostream* os) {
    *os << c.name;
}

class ThreadedAdsDependencyCheck : public AdsWorld,
                                   public ::testing::WithParamInterface<DependencyCase> {};

// The check runs beside the ad start-up and its result must not hold it back: whatever the status,
// the call sequence still ends with the banner being shown.
TEST_P(ThreadedAdsDependencyCheck, CompletesOnItsWorkerAndTheAdsStartRegardless) {
    const DependencyCase& c = GetParam();
    // Set before the manager starts, because starting it launches the check that reads this
    // status.
    analytics->SetDependencyStatus(c.status);
    ScopedLogCapture log;
    StartManager();
    // The check finishes on another thread. Without this wait the counts and log lines below could
    // be read too early, and the test would pass or fail by timing.
    analytics->WaitForDependencyCheck();
    EXPECT_EQ(analytics->dependencyChecks(), 1);
    EXPECT_EQ(analytics->defaultAppCalls(), c.defaultApps);
    if (c.error) {
        ASSERT_TRUE(log.Contains(c.error));
        bool logged = false;
        for (const LogLine& line : log.Lines()) {
            // Contains looks at the text alone. This loop also requires the level, on the same
            // line as the text.
            logged |= line.level == LogLevel::Error && line.text.find(c.error) != std::string::npos;
        }
        EXPECT_TRUE(logged) << "as an error";
    } else {
        EXPECT_FALSE(log.Contains("analytics dependencies"));
    }
    EXPECT_EQ(ads->calls().back(), (AdCall{"ShowBanner", {kBannerUnit}}));
}

INSTANTIATE_TEST_SUITE_P(
    Statuses, ThreadedAdsDependencyCheck,
    ::testing::Values(DependencyCase{"Available", DependencyStatus::Available, 1, nullptr},
                      DependencyCase{"Missing", DependencyStatus::UnavailableMissing, 0,
                                     "Could not resolve all analytics dependencies: "
                                     "UnavailableMissing"},
                      DependencyCase{"Other", DependencyStatus::UnavailableOther, 0,
                                     "Could not resolve all analytics dependencies: "
                                     "UnavailableOther"}),
    [](const auto& info) { return std::string(info.param.name); });

// Deliberately does not wait for the check, so tearing the world down has to do it. The world is
// built inside the loop so that each pass ends with a destruction, and repeating it 20 times gives
// different thread timings a chance to occur.
TEST(ThreadedAdsShutdown, AWorldGoingAwayRightAfterTheStartWaitsForTheCheck) {
    for (int run = 0; run < 20; ++run) {
        TestWorld world;
        world.engine.AddSystem(std::make_unique<ServiceSystem>(world.engine));
        world.engine.system<ServiceSystem>()->Use(std::make_unique<RecordingAnalytics>());
        ASSERT_TRUE(world.Load(R"({"objects": [{"name": "Ads", "components": [
            {"type": "AdsManager"}]}]})"));
        world.Step();
    }  // each world ends with its check possibly still running
}

using AdsAppOpen = AdsWorld;

// Three steps on one manager: resuming with no ad ready loads one, resuming with one ready shows
// it and loads nothing, and closing the shown ad loads the next. Calls are cleared between the
// steps so that each exact match stands alone.
TEST_F(AdsAppOpen, ResumeShowsAReadyAdOrAsksForOneAndClosingOneAsksForTheNext) {
    StartManager();
    ads->ClearCalls();
    // Pause and resume arrive through the same switch, so the manager has to react to one
    // direction only; otherwise an ad would be requested as the player leaves.
    world.engine.SetPaused(true);
    EXPECT_TRUE(ads->calls().empty()) << "pausing does nothing";
    world.engine.SetPaused(false);
    EXPECT_THAT(ads->calls(), ElementsAre(AdCall{"IsAppOpenAdReady", {kAppOpenUnit}},
                                          AdCall{"LoadAppOpenAd", {kAppOpenUnit}}));

    ads->ClearCalls();
    ads->SetAppOpenAdReady(kAppOpenUnit, true);
    world.engine.SetPaused(true);
    world.engine.SetPaused(false);
    EXPECT_THAT(ads->calls(), ElementsAre(AdCall{"IsAppOpenAdReady", {kAppOpenUnit}},
                                          AdCall{"ShowAppOpenAd", {kAppOpenUnit, "", ""}}));

    ads->ClearCalls();
    // Fired by hand, standing in for the player closing the ad. The load follows directly, without
    // a readiness question first.
    ads->events().appOpen.hidden.Fire(kAppOpenUnit,
                                      AdInfo{kAppOpenUnit, "Fake", "APPOPEN", "", 0.004, "exact"});
    EXPECT_THAT(ads->calls(), ElementsAre(AdCall{"LoadAppOpenAd", {kAppOpenUnit}}));
}

}  // namespace
}  // namespace gw::test
