/*
 * Drives an ad manager through scene loads, static requests and registered operations, then checks
 * recorded ad calls, handler counts and saved level numbers. AdsWorld supplies the pieces:
 * StartManager makes the manager, LoadLevel brings in a level with a second one, and ready flags,
 * FireReward and CloseAd stand in for the ad network. The creation tests settle which manager
 * lives; the request tests start with one already running inside a level. A level skip is asked
 * for, stays pending and is spent by a reward, so the order of requests and rewards matters.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>

#include "ads_fixture.h"
#include "platform/core/registry.h"
#include "platform/log/log.h"
#include "platform/prefs/prefs.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace gw::test {
namespace {

using AdsManagerCreation = AdsWorld;

TEST_F(AdsManagerCreation, CopyInALaterSceneRemovesItselfAndTheFirstSurvives) {
    AdsManager& first = StartManager();
    // Drops the first manager's own start-up calls, so the empty list checked below speaks for the
    // copy alone.
    ads->ClearCalls();
    LoadLevel();
    EXPECT_EQ(world.engine.scenes().activeSceneName(), "insaat");
    EXPECT_EQ(AdsManager::Instance(), &first);
    // Marked at creation; the engine frees destroyed objects at the end of a frame.
    ASSERT_NE(world.engine.FindPath("LevelAds"), nullptr);
    EXPECT_TRUE(world.engine.FindPath("LevelAds")->isBeingDestroyed());
    world.Step(3);
    EXPECT_EQ(world.engine.FindPath("LevelAds"), nullptr);
    EXPECT_NE(world.engine.FindPath("Level"), nullptr);
    EXPECT_EQ(world.engine.CountLive<AdsManager>(), 1);
    // The copy never reached the network or the analytics service.
    EXPECT_THAT(ads->calls(), IsEmpty());
    // These are the counts of one manager, which puts two handlers on banner revenue; a copy that
    // subscribed before removing itself would raise them.
    EXPECT_EQ(ads->events().rewarded.loaded.handlerCount(), 1u);
    EXPECT_EQ(ads->events().banner.revenuePaid.handlerCount(), 2u);
    EXPECT_EQ(ads->events().appOpen.hidden.handlerCount(), 1u);
    EXPECT_EQ(analytics->dependencyChecks(), 1);
}

TEST_F(AdsManagerCreation, DestroyedManagerLeavesNoInstanceAndNoHandlers) {
    AdsManager& first = StartManager();
    world.engine.Destroy(&first.gameObject());
    // Destruction completes at the end of a frame, so the instance and the handlers are looked at
    // only after a step.
    world.Step();
    EXPECT_EQ(AdsManager::Instance(), nullptr);
    EXPECT_EQ(ads->events().rewardedReceivedReward.handlerCount(), 0u);
    EXPECT_EQ(ads->events().interstitial.loadFailed.handlerCount(), 0u);
    FireReward();  // nothing left to call

    // The next manager created is the one the game reaches.
    LoadLevel();
    ASSERT_NE(AdsManager::Instance(), nullptr);
    EXPECT_EQ(AdsManager::Instance()->gameObject().name, "LevelAds");
}

// The requests are static and so can be made with no manager alive. Three of them are made, yet
// the log line is counted once.
TEST_F(AdsManagerCreation, RequestsWithoutAManagerDoNothingAndSayItOnce) {
    AdsManager& first = StartManager();
    world.engine.Destroy(&first.gameObject());
    world.Step();
    ads->ClearCalls();
    ScopedLogCapture log;
    AdsManager::RequestInters();
    AdsManager::RequestReward();
    AdsManager::RequestSkip();
    EXPECT_THAT(ads->calls(), IsEmpty());
    int said = 0;
    for (const LogLine& line : log.Lines())
        said += line.text.find("no ad manager") != std::string::npos;
    EXPECT_EQ(said, 1);
}

TEST_F(AdsManagerCreation, RequestsReachTheManagerAndItsOperationsAreRegistered) {
    AdsManager& manager = StartManager();
    ads->SetInterstitialReady(kIntersUnit, true);
    AdsManager::RequestInters();
    // Closed before the next request, so that the skip is not asked for while an ad is on screen.
    CloseAd(ads->events().interstitial, kIntersUnit);
    AdsManager::RequestSkip();
    EXPECT_EQ(ads->CountCalls("ShowInterstitial"), 1);
    // No rewarded ad was marked ready, so the skip request is remembered without anything being
    // shown.
    EXPECT_TRUE(manager.skipPending());

    const TypeInfo* type = Registry::Find("AdsManager");
    ASSERT_NE(type, nullptr);
    // Operations are looked up by these exact strings, so renaming one breaks whatever calls it by
    // name.
    for (const char* op : {"ShowInters", "ShowReward", "addtime", "skiplevell"}) {
        EXPECT_NE(type->FindOp(op), nullptr) << op;
    }
    // The cleared skip proves that the registered call reaches this very object; no ad has to be
    // ready for it.
    type->FindOp("ShowReward")->call(manager, OpArg{});
    EXPECT_FALSE(manager.skipPending());
}

// Starts each test with the manager inside a loaded level and an empty call list. The level's own
// copy gives way to the first manager, so the pointer kept here stays the live one across reloads.
class AdsManagerRequests : public AdsWorld {
  protected:
    void SetUp() override {
        manager = &StartManager();
        LoadLevel();
        ads->ClearCalls();
    }
    Prefs& prefs() { return world.engine.prefs(); }
    // Marks the running level so a reload shows: made in code, a reload drops it.
    void MarkLevel() { world.engine.CreateObject("Marker"); }
    // Means something only after MarkLevel: with no marker made, it is true without any reload.
    bool LevelReloaded() const { return world.engine.FindPath("Marker") == nullptr; }

    AdsManager* manager = nullptr;
};

TEST_F(AdsManagerRequests, InterstitialWithNoneReadyShowsNothingAndLoadsNothing) {
    manager->ShowInters();
    // The whole list is compared, so the readiness query must be the only call: no show, and no
    // load started by the request.
    EXPECT_THAT(ads->calls(), ElementsAre(AdCall{"IsInterstitialReady", {kIntersUnit}}));

    ads->SetInterstitialReady(kIntersUnit, true);
    manager->ShowInters();
    EXPECT_EQ(ads->calls().back(), (AdCall{"ShowInterstitial", {kIntersUnit, "", ""}}));
}

TEST_F(AdsManagerRequests, RewardedRequestsShowTheRewardedUnitWhenReady) {
    ads->SetRewardedAdReady(kRewardUnit, true);
    for (const char* op : {"ShowReward", "addtime", "skiplevell"}) {
        SCOPED_TRACE(op);
        Registry::Find("AdsManager")->FindOp(op)->call(*manager, OpArg{});
        EXPECT_EQ(ads->calls().back(), (AdCall{"ShowRewardedAd", {kRewardUnit, "", ""}}));
        // Ends this round's ad, so the next operation is not asked for while one is on screen.
        // Three operations then give three shows.
        CloseAd(ads->events().rewarded, kRewardUnit);
    }
    EXPECT_EQ(ads->CountCalls("ShowRewardedAd"), 3);
}

TEST_F(AdsManagerRequests, RewardWithoutASkipRequestChangesNothing) {
    prefs().SetInt("TruckLevelID", 4);
    prefs().SetInt("TruckLevelNum", 4);
    ScopedLogCapture log;
    MarkLevel();
    ads->SetRewardedAdReady(kRewardUnit, true);
    manager->ShowReward();
    FireReward();
    // Looked at before the step, while a reload asked for by the reward would still be waiting.
    EXPECT_FALSE(world.engine.scenes().hasPendingLoad());
    world.Step();
    EXPECT_FALSE(LevelReloaded());
    EXPECT_EQ(prefs().GetInt("TruckLevelID"), 4);
    EXPECT_EQ(prefs().GetInt("TruckLevelNum"), 4);
    EXPECT_FALSE(log.Contains("levelsuan"));
}

// Follows one skip through: the reward alone moves both numbers from 4 to 5 and logs the new one,
// and the next step brings the level in afresh.
TEST_F(AdsManagerRequests, SkipRewardAdvancesTheLevelOnceAndReloadsIt) {
    prefs().SetInt("TruckLevelID", 4);
    prefs().SetInt("TruckLevelNum", 4);
    ScopedLogCapture log;
    MarkLevel();
    ads->SetRewardedAdReady(kRewardUnit, true);
    manager->skiplevell();
    FireReward();
    EXPECT_EQ(prefs().GetInt("TruckLevelID"), 5);
    EXPECT_EQ(prefs().GetInt("TruckLevelNum"), 5);
    EXPECT_TRUE(log.Contains("levelsuan5"));
    world.Step();
    EXPECT_TRUE(LevelReloaded());
    EXPECT_EQ(world.engine.scenes().activeSceneName(), "insaat");
    EXPECT_EQ(AdsManager::Instance(), manager);

    // The skip is spent: a later ad watched for extra time gives no second skip.
    EXPECT_FALSE(manager->skipPending());
    // The reload dropped the first marker, so a second one is needed to notice another reload.
    MarkLevel();
    manager->addtime();
    FireReward();
    world.Step();
    EXPECT_FALSE(LevelReloaded());
    EXPECT_EQ(prefs().GetInt("TruckLevelID"), 5);
    EXPECT_EQ(prefs().GetInt("TruckLevelNum"), 5);
}

// Asking twice does not add up: two requests and one reward raise each number once. The two
// numbers start apart, 2 and 6, to show that each is raised from its own value, to 3 and 7, and
// neither is copied from the other.
TEST_F(AdsManagerRequests, SkipWithNoAdReadyStaysPendingUntilARewardArrives) {
    prefs().SetInt("TruckLevelID", 2);
    prefs().SetInt("TruckLevelNum", 6);
    manager->skiplevell();
    EXPECT_EQ(ads->CountCalls("ShowRewardedAd"), 0);
    EXPECT_TRUE(manager->skipPending());

    ads->SetRewardedAdReady(kRewardUnit, true);
    manager->skiplevell();
    FireReward();
    EXPECT_EQ(prefs().GetInt("TruckLevelID"), 3);
    EXPECT_EQ(prefs().GetInt("TruckLevelNum"), 7);
}

// An extra-time request after an unanswered skip request replaces it, whether or not its
// own ad is shown, so the extra-time ad never skips a level.
struct ExtraTimeCase {
    // Doubles as the suffix of the generated test name, where GoogleTest accepts only letters,
    // digits and underscores and wants no duplicates.
    const char* name;
    const char* op;  // the registered operation a button calls
    bool adReady;
};

void PrintTo(const ExtraTimeCase& c, std::ostream* os) {
    *os << c.name;
}

class AdsManagerExtraTime : public AdsManagerRequests,
                            public ::testing::WithParamInterface<ExtraTimeCase> {};

TEST_P(AdsManagerExtraTime, ClearsAPendingSkip) {
    const ExtraTimeCase c = GetParam();
    prefs().SetInt("TruckLevelID", 4);
    prefs().SetInt("TruckLevelNum", 4);
    manager->skiplevell();  // nothing ready: pending
    // Set only after the skip request; with an ad ready earlier, the skip would have had its own
    // ad shown.
    ads->SetRewardedAdReady(kRewardUnit, c.adReady);
    Registry::Find("AdsManager")->FindOp(c.op)->call(*manager, OpArg{});
    EXPECT_FALSE(manager->skipPending());
    // Fired in the not-ready cases as well, to show that no skip is left over for a later reward
    // to spend.
    FireReward();
    EXPECT_FALSE(world.engine.scenes().hasPendingLoad());
    EXPECT_EQ(prefs().GetInt("TruckLevelID"), 4);
    EXPECT_EQ(prefs().GetInt("TruckLevelNum"), 4);
}

INSTANTIATE_TEST_SUITE_P(Requests, AdsManagerExtraTime,
                         ::testing::Values(ExtraTimeCase{"ShowRewardReady", "ShowReward", true},
                                           ExtraTimeCase{"ShowRewardNotReady", "ShowReward", false},
                                           ExtraTimeCase{"addtimeReady", "addtime", true},
                                           ExtraTimeCase{"addtimeNotReady", "addtime", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Raising INT_MAX by one would overflow a signed int, which is undefined behaviour, so the numbers
// stop there: INT_MAX stays as it is and INT_MAX - 1 goes up by one. The reward is fired directly,
// as a pending skip is enough for it to act on.
TEST_F(AdsManagerRequests, SkipAtTheTopOfTheNumberRangeStaysThere) {
    prefs().SetInt("TruckLevelID", INT_MAX);
    prefs().SetInt("TruckLevelNum", INT_MAX - 1);
    ScopedLogCapture log;
    manager->skiplevell();
    FireReward();
    EXPECT_EQ(prefs().GetInt("TruckLevelID"), INT_MAX);
    EXPECT_EQ(prefs().GetInt("TruckLevelNum"), INT_MAX);
    EXPECT_TRUE(log.Contains("levelsuan" + std::to_string(INT_MAX)));
}

}  // namespace
}  // namespace gw::test
