// The interstitial cap of the shipped scenes: none while the player is on the first two
// levels, none on a retry, and at most one in 90 s of play. The level panels ask as often
// as they always did; the ad manager decides.

#include <gtest/gtest.h>

#include <ostream>

#include "ads_fixture.h"
#include "platform/prefs/prefs.h"

namespace gw::test {
namespace {

struct CapCase {
    const char* name;
    int levelsPlayed;  // won or lost, as the saved counters keep them
    InterstitialMoment moment;
    double secondsSinceLast;  // of play since an interstitial showed; negative for none
    bool shows;
};

void PrintTo(const CapCase& c, std::ostream* out) {
    *out << c.name;
}

constexpr InterstitialMoment kNext = InterstitialMoment::BetweenLevels;
constexpr InterstitialMoment kRetry = InterstitialMoment::Retry;

const CapCase kCases[] = {
    {"after the first level", 1, kNext, -1, false},
    {"after the second level", 2, kNext, -1, false},
    {"after the third level", 3, kNext, -1, true},
    {"a retry, however far the player is", 30, kRetry, -1, false},
    {"89 s of play after the last", 30, kNext, 89, false},
    {"91 s of play after the last", 30, kNext, 91, true},
};

class InterstitialCapTest : public AdsWorld, public ::testing::WithParamInterface<CapCase> {
  protected:
    void SetUp() override {
        manager = &StartManager();
        manager->intersFreeLevels = 2;
        manager->intersOnRetry = false;
        manager->intersMinSeconds = 90;
        ads->SetInterstitialReady(kIntersUnit, true);
    }
    void Played(int levels) { world.engine.prefs().SetInt("TotalPassed", levels); }
    int Shown() const { return ads->CountCalls("ShowInterstitial"); }

    AdsManager* manager = nullptr;
};

TEST_P(InterstitialCapTest, TheCapDecidesWhetherTheAskedForAdShows) {
    const CapCase& c = GetParam();
    if (c.secondsSinceLast >= 0) {
        Played(c.levelsPlayed);
        AdsManager::RequestInters();
        ASSERT_EQ(Shown(), 1);
        CloseAd(ads->events().interstitial, kIntersUnit);
        world.Step(static_cast<int>(c.secondsSinceLast * 10), 0.1);
        ads->ClearCalls();
    }
    Played(c.levelsPlayed);
    AdsManager::RequestInters(c.moment);
    EXPECT_EQ(Shown(), c.shows ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, InterstitialCapTest, ::testing::ValuesIn(kCases));

TEST(InterstitialCapDefaults, LetEveryRequestThrough) {
    const InterstitialCap none;
    EXPECT_EQ(none.HeldBack(InterstitialMoment::Retry, 0, 0.0), "");
}

}  // namespace
}  // namespace gw::test
