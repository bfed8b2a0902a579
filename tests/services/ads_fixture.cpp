#include "ads_fixture.h"

#include "platform/sdk/ad_system.h"

namespace gw::test {

AdsWorld::AdsWorld() {
    world.engine.AddSystem(std::make_unique<AdSystem>(world.engine));
    auto fake = std::make_unique<RecordingAdNetwork>();
    ads = fake.get();
    world.engine.system<AdSystem>()->Use(std::move(fake));
    world.assets.Write("scenes/giris.json", std::string(R"({"objects": [
        {"name": "Ads", "components": [{"type": "AdsManager", "fields": {
            "IntersUnitId": ")") + kIntersUnit + R"(", "RewardUnitId": ")" +
                                                kRewardUnit + R"(", "SdkKey": ")" + kSdkKey +
                                                R"("}}]}]})");
    world.assets.Write("scenes/insaat.json", R"({"objects": [
        {"name": "Level"},
        {"name": "LevelAds", "components": [{"type": "AdsManager", "fields": {
            "IntersUnitId": "other-inter", "RewardUnitId": "other-reward",
            "SdkKey": "other-key"}}]}]})");
}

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

void AdsWorld::FireReward() {
    const AdInfo info{kRewardUnit, "Fake", "REWARDED", "", 0.01, "exact"};
    ads->events().rewardedReceivedReward.Fire(kRewardUnit, "reward", 1, info);
}

}  // namespace gw::test
