/*
 * Sets up a test world with fake services and two small scenes, then plays the part of the ad
 * network by firing its events. The constructor adds both systems before it installs the fakes,
 * since it dereferences them to do so. Tests start the manager from the menu scene, may move on to
 * the level, and fire rewards or closings by hand.
 */
#include "ads_fixture.h"

#include "platform/sdk/ad_system.h"
#include "platform/sdk/service_system.h"

namespace gw::test {
namespace {

// The system takes ownership, so the raw pointer is taken before the move empties the unique_ptr
// and is valid only while the system keeps the fake. Fake and Service may be the same type, as
// with PushMessaging.
template <class Fake, class Service, class System>
Fake* Install(System& system) {
    auto fake = std::make_unique<Fake>();
    Fake* raw = fake.get();
    system.Use(std::unique_ptr<Service>(std::move(fake)));
    return raw;
}

}  // namespace

AdsWorld::AdsWorld() {
    world.engine.AddSystem(std::make_unique<ServiceSystem>(world.engine));
    world.engine.AddSystem(std::make_unique<AdSystem>(world.engine));
    ads = Install<RecordingAdNetwork, AdMediation>(*world.engine.system<AdSystem>());
    ServiceSystem& services = *world.engine.system<ServiceSystem>();
    analytics = Install<RecordingAnalytics, Analytics>(services);
    attribution = Install<RecordingAttribution, Attribution>(services);
    push = Install<PushMessaging, PushMessaging>(services);
    notification = Install<RecordingPushNotification, PushNotification>(services);
    const std::string fields = std::string(R"("AppOpenAdUnitId": ")") + kAppOpenUnit +
                               R"(", "BannerUnitId": ")" + kBannerUnit + R"(", "IntersUnitId": ")" +
                               kIntersUnit + R"(", "RewardUnitId": ")" + kRewardUnit +
                               R"(", "SdkKey": ")" + kSdkKey + R"(")";
    world.assets.Write("scenes/giris.json", R"({"objects": [
        {"name": "Ads", "components": [{"type": "AdsManager", "fields": {)" +
                                                fields + "}}]}]}");
    // These ids differ from the menu's, so a test can tell which manager's fields are in use.
    world.assets.Write("scenes/insaat.json", R"({"objects": [
        {"name": "Level"},
        {"name": "LevelAds", "components": [{"type": "AdsManager", "fields": {
            "IntersUnitId": "other-inter", "RewardUnitId": "other-reward",
            "SdkKey": "other-key"}}]}]})");
}

// A failed load is only recorded by EXPECT_TRUE; the throw below stops the test when there is no
// manager to refer to.
AdsManager& AdsWorld::StartManager() {
    EXPECT_TRUE(world.engine.scenes().LoadNow("giris"));
    world.Step();
    AdsManager* manager = AdsManager::Instance();
    if (!manager) throw std::runtime_error("no ad manager started");
    return *manager;
}

void AdsWorld::LoadLevel() {
    world.engine.scenes().LoadScene("insaat");
    world.Step();
}

// Fires the reward alone; the ad's closing is a separate CloseAd call.
void AdsWorld::FireReward() {
    const AdInfo info{kRewardUnit, "Fake", "REWARDED", "", 0.01, "exact"};
    ads->events().rewardedReceivedReward.Fire(kRewardUnit, "reward", 1, info);
}

void AdsWorld::CloseAd(FullScreenAdEvents& format, const std::string& adUnitId) {
    format.hidden.Fire(adUnitId, AdInfo{adUnitId, "Fake", "", "", 0.01, "exact"});
}

}  // namespace gw::test
