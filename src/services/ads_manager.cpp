#include "services/ads_manager.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/registry.h"
#include "platform/log/log.h"
#include "platform/prefs/prefs.h"
#include "platform/sdk/ad_system.h"

namespace gw {
namespace {

// Counters only ever grow by one here; at the top they stay rather than wrap negative.
int IncrementSaturating(int value) {
    return value == INT_MAX ? value : value + 1;
}

void IncrementKey(Prefs& prefs, const std::string& key) {
    prefs.SetInt(key, IncrementSaturating(prefs.GetInt(key)));
}

// 2, 4, 8, 16, 32, then 64 s for every further consecutive failure.
float RetryDelaySeconds(int retryAttempt) {
    return static_cast<float>(std::pow(2.0, std::min(6, retryAttempt)));
}

}  // namespace

void AdsManager::RequestInters() {
    RequestOf(&AdsManager::ShowInters);
}

void AdsManager::RequestReward() {
    RequestOf(&AdsManager::ShowReward);
}

void AdsManager::RequestSkip() {
    RequestOf(&AdsManager::skiplevell);
}

void AdsManager::RequestOf(Operation operation) {
    if (_instance) {
        (_instance->*operation)();
        return;
    }
    if (!missingLogged_) {
        missingLogged_ = true;
        Log::Info("AdsManager: no ad manager in this run; ad requests are skipped");
    }
}

void AdsManager::SetInstance(AdsManager* instance) {
    _instance = instance;
    missingLogged_ = false;
}

void AdsManager::ShowInters() {
    AdMediation* ads = Ads();
    const bool ready = ads && ads->IsInterstitialReady(IntersUnitId);
    Log::Info(std::string("AdsManager: interstitial requested, ") +
              (ready ? "showing it" : "none ready"));
    if (ready) ads->ShowInterstitial(IntersUnitId, "", "");
}

void AdsManager::ShowReward() {
    // An extra-time request: a skip asked for earlier must not ride on this ad.
    skiplevel = false;
    ShowRewardedIfReady("extra time");
}

void AdsManager::addtime() {
    ShowReward();
}

void AdsManager::skiplevell() {
    skiplevel = true;
    ShowRewardedIfReady("level skip");
}

void AdsManager::ShowRewardedIfReady(const std::string& purpose) {
    AdMediation* ads = Ads();
    const bool ready = ads && ads->IsRewardedAdReady(RewardUnitId);
    Log::Info("AdsManager: rewarded ad for " + purpose + " requested, " +
              (ready ? "showing it" : "none ready"));
    if (ready) ads->ShowRewardedAd(RewardUnitId, "", "");
}

void AdsManager::Awake() {
    if (engine().CountLive<AdsManager>() >= 2) {
        Log::Info("AdsManager: a manager already runs; this copy removes itself");
        engine().Destroy(&gameObject());
        return;
    }
    SetInstance(this);
    // At once rather than at Start, so a load before the first frame cannot take it away.
    engine().DontDestroyOnLoad(&gameObject());
}

void AdsManager::Start() {
    AdMediation* ads = Ads();
    if (!ads) {
        Log::Warning("AdsManager: the engine has no ad system; ads are off");
        return;
    }
    InitialSdk(*ads);
    InitializeInterstitialAds(*ads);
    InitializeRewardedAds(*ads);
}

void AdsManager::OnDestroy() {
    if (_instance == this) SetInstance(nullptr);
}

AdMediation* AdsManager::Ads() const {
    AdSystem* system = engine().system<AdSystem>();
    return system ? &system->network() : nullptr;
}

void AdsManager::InitialSdk(AdMediation& ads) {
    Log::Info("AdsManager: starting the ad mediation SDK");
    ads.SetSdkKey(SdkKey);
    ads.Initialize();
}

void AdsManager::InitializeInterstitialAds(AdMediation& ads) {
    Log::Info("AdsManager: setting up interstitial ads");
    KeepLoaded(ads.events().interstitial, "interstitial", &AdsManager::LoadInterstitial);
}

void AdsManager::InitializeRewardedAds(AdMediation& ads) {
    Log::Info("AdsManager: setting up rewarded ads");
    KeepLoaded(ads.events().rewarded, "rewarded ad", &AdsManager::LoadRewardedAd);
    subscriptions_.push_back(ads.events().rewardedReceivedReward.Subscribe(
        [this](const std::string& adUnitId, const std::string& label, int amount,
               const AdInfo& info) {
            OnRewardedAdReceivedRewardEvent(adUnitId, label, amount, info);
        }));
}

void AdsManager::KeepLoaded(FullScreenAdEvents& events, const std::string& format, Operation load) {
    subscriptions_.push_back(
        events.loaded.Subscribe([this](const std::string&, const AdInfo&) { retryAttempt = 0; }));
    subscriptions_.push_back(
        events.loadFailed.Subscribe([this, format, load](const std::string&, AdErrorCode code) {
            // One counter for both formats: a failure of either lengthens the next wait.
            retryAttempt = IncrementSaturating(retryAttempt);
            const float delay = RetryDelaySeconds(retryAttempt);
            Log::Info("AdsManager: " + format + " failed to load (" + AdErrorCodeName(code) +
                      "), retrying in " + std::to_string(static_cast<int>(delay)) + " s");
            StartCoroutine(LoadAfter(delay, load));
        }));
    subscriptions_.push_back(events.hidden.Subscribe(
        [this, load](const std::string&, const AdInfo&) { (this->*load)(); }));
    (this->*load)();
}

void AdsManager::LoadInterstitial() {
    Log::Info("AdsManager: loading an interstitial");
    if (AdMediation* ads = Ads()) ads->LoadInterstitial(IntersUnitId);
}

void AdsManager::LoadRewardedAd() {
    Log::Info("AdsManager: loading a rewarded ad");
    if (AdMediation* ads = Ads()) ads->LoadRewardedAd(RewardUnitId);
}

Routine AdsManager::LoadAfter(float seconds, Operation load) {
    // Unscaled: the pause menu stops game time, and ads should still be ready after it.
    co_await WaitForSecondsRealtime{seconds};
    (this->*load)();
}

void AdsManager::OnRewardedAdReceivedRewardEvent(const std::string&, const std::string&, int,
                                                 const AdInfo&) {
    if (!skiplevel) return;
    // One skip per request: a later ad for extra time must not skip again.
    skiplevel = false;
    Prefs& prefs = engine().prefs();
    // The level loader clamps a number past the last level, so the +1 stays plain here.
    IncrementKey(prefs, "TruckLevelID");
    IncrementKey(prefs, "TruckLevelNum");
    engine().scenes().ReloadActiveScene();
    Log::Info("levelsuan" + std::to_string(prefs.GetInt("TruckLevelNum")));
}

GW_REGISTER_COMPONENT(AdsManager) {
    t.field("IntersUnitId", &AdsManager::IntersUnitId);
    t.field("RewardUnitId", &AdsManager::RewardUnitId);
    t.field("SdkKey", &AdsManager::SdkKey);
    t.op("ShowInters", &AdsManager::ShowInters);
    t.op("ShowReward", &AdsManager::ShowReward);
    t.op("addtime", &AdsManager::addtime);
    t.op("skiplevell", &AdsManager::skiplevell);
}

}  // namespace gw
