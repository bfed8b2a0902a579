/*
 * Checks how the ad manager keeps interstitial and rewarded ads loaded, by firing network events
 * on the fake and reading the load calls that follow. The parameterised test plays a list of
 * events against one manager and times each retry in simulated seconds. The plain tests cover ads
 * that were closed, including one closed while a retry is still waiting. Time moves only when a
 * test steps the world.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ads_fixture.h"

namespace gw::test {
namespace {

enum class Format { Inters, Reward };
enum class Outcome { Fails, Loads, DisplayFails };

// One step of a case. The delay is read only for Fails, so the other outcomes carry 0.
struct LoadEvent {
    Format format;
    Outcome outcome;
    double expectedRetrySeconds;  // for a failed load: when its one retry load comes
};

// Events run in order on the same manager, so each delay depends on the failures and loads before
// it. A timeScale of 0 stands for a paused game.
struct BackOffCase {
    const char* name;
    std::vector<LoadEvent> events;
    float timeScale = 1;
};

// GoogleTest finds this by argument lookup and prints the case name in failure messages instead of
// the raw bytes.
void PrintTo(const BackOffCase& c, std::ostream* os) {
    *os << c.name;
}

// Powers of two are whole frames at this step, so delays read back exactly.
constexpr double kDt = 0.25;

const char* Unit(Format f) {
    return f == Format::Inters ? kIntersUnit : kRewardUnit;
}

AdInfo Info(Format f) {
    return AdInfo{Unit(f), "Fake", f == Format::Inters ? "INTER" : "REWARDED", "", 0, "exact"};
}

class AdsBackOff : public AdsWorld, public ::testing::WithParamInterface<BackOffCase> {
  protected:
    static const char* LoadCall(Format f) {
        return f == Format::Inters ? "LoadInterstitial" : "LoadRewardedAd";
    }
    // Both formats have the same event type, so one test body can drive either.
    FullScreenAdEvents& Events(Format f) {
        return f == Format::Inters ? ads->events().interstitial : ads->events().rewarded;
    }
    // Counts both formats, so a stray retry shows whichever format it loads.
    int Loads() const {
        return ads->CountCalls("LoadInterstitial") + ads->CountCalls("LoadRewardedAd");
    }

    // Steps until a new load call of this format appears and returns the time stepped: a 2 s delay
    // takes 8 steps of 0.25 s. The 1000 s limit ends the loop when no load comes, and the value
    // returned then matches no expected delay. The time is the unscaled step length, so it also
    // advances when timeScale is 0.
    double SecondsUntilLoad(Format f) {
        const int before = ads->CountCalls(LoadCall(f));
        double elapsed = 0;
        while (ads->CountCalls(LoadCall(f)) == before && elapsed < 1000) {
            world.Step(1, kDt);
            elapsed += kDt;
        }
        return elapsed;
    }
};

TEST_P(AdsBackOff, EachFailureRetriesOnceAfterItsDelay) {
    const BackOffCase& c = GetParam();
    StartManager();
    // Set after the manager has started, so only the retries run under the changed scale.
    world.engine.time().timeScale = c.timeScale;
    for (const LoadEvent& e : c.events) {
        if (e.outcome == Outcome::Loads) {
            // A load resets the shared failure counter. No time is stepped, so the next failure
            // starts again from 2 s.
            Events(e.format).loaded.Fire(Unit(e.format), Info(e.format));
            continue;
        }
        if (e.outcome == Outcome::DisplayFails) {
            // Reloaded at once, and the counter is left as it was.
            Events(e.format).displayFailed.Fire(Unit(e.format), AdErrorCode::AlreadyShowing,
                                                Info(e.format));
            // No frame has run since the event, so the reload must have been made inside the event
            // handler itself.
            EXPECT_EQ(ads->calls().back(), (AdCall{LoadCall(e.format), {Unit(e.format)}}));
            continue;
        }
        Events(e.format).loadFailed.Fire(Unit(e.format), AdErrorCode::NoFill);
        EXPECT_EQ(SecondsUntilLoad(e.format), e.expectedRetrySeconds);
        // The timing above only counts calls by name; this also checks the unit id and that no
        // other call came after it.
        EXPECT_EQ(ads->calls().back(), (AdCall{LoadCall(e.format), {Unit(e.format)}}));
    }
    // No failure left a second retry behind.
    const int loads = Loads();
    // 300 steps of 0.25 s are 75 s, longer than the longest delay of 64 s, so a leftover retry
    // would have to run within them.
    world.Step(300, kDt);
    EXPECT_EQ(Loads(), loads);
}

// The nth failure in a row waits 2^n seconds, with n held at 6: 2, 4, 8, 16, 32, 64, then 64
// again. With the shared counter, three rewarded failures make the first interstitial failure wait
// 16 s, not 2. A load in between brings the next wait back to 2, while display failures do not: 2
// is followed by 4. In the paused case the waits are still 2 and 4, so they must run on unscaled
// time.
INSTANTIATE_TEST_SUITE_P(Retries, AdsBackOff,
                         ::testing::Values(BackOffCase{"DoublingUpToAMinuteThenEveryMinute",
                                                       {{Format::Inters, Outcome::Fails, 2},
                                                        {Format::Inters, Outcome::Fails, 4},
                                                        {Format::Inters, Outcome::Fails, 8},
                                                        {Format::Inters, Outcome::Fails, 16},
                                                        {Format::Inters, Outcome::Fails, 32},
                                                        {Format::Inters, Outcome::Fails, 64},
                                                        {Format::Inters, Outcome::Fails, 64},
                                                        {Format::Inters, Outcome::Fails, 64}}},
                                           BackOffCase{"FormatsShareOneCounter",
                                                       {{Format::Reward, Outcome::Fails, 2},
                                                        {Format::Reward, Outcome::Fails, 4},
                                                        {Format::Reward, Outcome::Fails, 8},
                                                        {Format::Inters, Outcome::Fails, 16}}},
                                           BackOffCase{"ALoadOfEitherFormatResetsIt",
                                                       {{Format::Inters, Outcome::Fails, 2},
                                                        {Format::Inters, Outcome::Fails, 4},
                                                        {Format::Inters, Outcome::Loads, 0},
                                                        {Format::Reward, Outcome::Fails, 2},
                                                        {Format::Reward, Outcome::Loads, 0},
                                                        {Format::Inters, Outcome::Fails, 2}}},
                                           BackOffCase{"DisplayFailuresLeaveTheCounter",
                                                       {{Format::Inters, Outcome::Fails, 2},
                                                        {Format::Reward, Outcome::DisplayFails, 0},
                                                        {Format::Inters, Outcome::DisplayFails, 0},
                                                        {Format::Reward, Outcome::Fails, 4}}},
                                           BackOffCase{"RetriesRunWhileTheGameIsPaused",
                                                       {{Format::Reward, Outcome::Fails, 2},
                                                        {Format::Inters, Outcome::Fails, 4}},
                                                       0.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

using AdsKeptLoaded = AdsWorld;

TEST_F(AdsKeptLoaded, AHiddenAdIsReplacedAtOnce) {
    StartManager();
    // Drops the loads made at start-up, so the exact list below holds only the replacements.
    ads->ClearCalls();
    ads->events().interstitial.hidden.Fire(kIntersUnit, Info(Format::Inters));
    ads->events().rewarded.hidden.Fire(kRewardUnit, Info(Format::Reward));
    EXPECT_EQ(ads->calls(), (std::vector<AdCall>{{"LoadInterstitial", {kIntersUnit}},
                                                 {"LoadRewardedAd", {kRewardUnit}}}));
}

// The failure at 0 s sets a retry for 2 s. Four steps later, at 1 s, the hidden event loads at
// once, which makes one call. Four more steps reach 2 s and the retry adds the second, so a newer
// load does not cancel a waiting retry.
TEST_F(AdsKeptLoaded, APendingRetryStillRunsAfterALoadAskedForMeanwhile) {
    StartManager();
    ads->ClearCalls();
    ads->events().rewarded.loadFailed.Fire(kRewardUnit, AdErrorCode::NoFill);
    world.Step(4, kDt);
    ads->events().rewarded.hidden.Fire(kRewardUnit, Info(Format::Reward));
    EXPECT_EQ(ads->CountCalls("LoadRewardedAd"), 1);
    world.Step(4, kDt);
    EXPECT_EQ(ads->CountCalls("LoadRewardedAd"), 2);
}

}  // namespace
}  // namespace gw::test
