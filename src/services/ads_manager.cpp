/*
 * Runs the game's ads: it loads and shows banner, interstitial, rewarded and app-open ads, pays
 * out rewards and reports revenue. Start subscribes the handlers to the network's events and asks
 * for the first loads; from then on the events drive it, as a closed or failed ad leads to the
 * next load. adOnScreen_ lets one full-screen ad show at a time: it is set before a show call and
 * cleared by the hidden or display-failed event. What a rewarded ad pays for is kept in
 * coinReward_ and skiplevel until the reward event arrives.
 */
#include "services/ads_manager.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/registry.h"
#include "platform/core/time.h"
#include "platform/log/log.h"
#include "platform/prefs/prefs.h"
#include "platform/sdk/ad_system.h"
#include "platform/sdk/analytics.h"
#include "platform/sdk/attribution.h"
#include "platform/sdk/service_system.h"

namespace gw {
namespace {

// Sent with each revenue figure, to analytics and attribution alike.
constexpr const char* kCurrency = "USD";

// Counters only ever grow by one here; at the top they stay rather than wrap negative.
int IncrementSaturating(int value) {
    return value == INT_MAX ? value : value + 1;
}

void IncrementKey(Prefs& prefs, const std::string& key) {
    prefs.SetInt(key, IncrementSaturating(prefs.GetInt(key)));
}

// Levels won or lost so far, from the saved counters the levels keep.
int LevelsPlayed(const Prefs& prefs) {
    // Added in 64 bits so that two large counters cannot overflow: 2,000,000,000 twice gives
    // 4,000,000,000, held to INT_MAX. A negative sum from odd saved values counts as 0.
    const long long played =
        static_cast<long long>(prefs.GetInt("TotalPassed")) + prefs.GetInt("TotalFailed");
    return static_cast<int>(std::clamp<long long>(played, 0, INT_MAX));
}

// 2, 4, 8, 16, 32, then 64 s for every further consecutive failure.
float RetryDelaySeconds(int retryAttempt) {
    // The exponent stops at 6, so even a counter that has saturated still gives 64.
    return static_cast<float>(std::pow(2.0, std::min(6, retryAttempt)));
}

// Infinite or not-a-number revenue would poison every sum the services make of it.
bool Reportable(const AdInfo& info) {
    if (std::isfinite(info.revenue)) return true;
    Log::Warning("AdsManager: an ad revenue that is not a finite number was not reported");
    return false;
}

}  // namespace

// For game code that holds no manager: without one in the run the request is dropped, with a note
// in the log.
void AdsManager::RequestInters(InterstitialMoment moment) {
    if (AdsManager* manager = Reached()) manager->ShowInters(moment);
}

void AdsManager::RequestReward() {
    if (AdsManager* manager = Reached()) manager->ShowReward();
}

// False when there is no manager or no ad is ready, so the caller can tell the player.
bool AdsManager::RequestSkip() {
    AdsManager* manager = Reached();
    return manager && manager->SkipLevel();
}

// Returns the registered manager or null. The note is logged once, not on every request, until
// SetInstance arms it again.
AdsManager* AdsManager::Reached() {
    if (!_instance && !missingLogged_) {
        missingLogged_ = true;
        Log::Info("AdsManager: no ad manager in this run; ad requests are skipped");
    }
    return _instance;
}

// Both registering and unregistering reset the note, so a run that loses its manager logs the next
// request made without one.
void AdsManager::SetInstance(AdsManager* instance) {
    _instance = instance;
    missingLogged_ = false;
}

void AdsManager::Awake() {
    // This copy is part of the count, so 2 means another one is live. It leaves before
    // SetInstance, and the running manager stays registered.
    if (engine().CountLive<AdsManager>() >= 2) {
        Log::Info("AdsManager: a manager already runs; this copy removes itself");
        engine().Destroy(&gameObject());
        return;
    }
    SetInstance(this);
    // At once rather than at the end of the ad start-up, so a load before the first frame
    // cannot take it away.
    engine().DontDestroyOnLoad(&gameObject());
}

// The analytics check comes first because it does not need ads and must run even when the ad
// system is absent.
void AdsManager::Start() {
    CheckAnalyticsDependencies();
    if (!Ads()) {
        Log::Warning("AdsManager: the engine has no ad system; ads are off");
        return;
    }
    // None of these waits for the dependency check or for the network to say it started.
    InitialSdk();
    InitializeBannerAds();
    InitializeInterstitialAds();
    InitializeRewardedAds();
    ShowBanner();
}

void AdsManager::OnDestroy() {
    // A duplicate that removes itself was not registered, and its end must not unregister the
    // running manager.
    if (_instance == this) SetInstance(nullptr);
}

// Coming back to the game is the moment for an app-open ad. If another ad is still on screen,
// ShowAdIfReady ignores the call.
void AdsManager::OnApplicationPause(bool paused) {
    if (!paused && _instance == this) ShowAdIfReady();
}

// Looked up on each use and null without an ad system, so callers check the result every time.
AdMediation* AdsManager::Ads() const {
    AdSystem* system = engine().system<AdSystem>();
    return system ? &system->network() : nullptr;
}

Analytics* AdsManager::AnalyticsService() const {
    ServiceSystem* services = engine().system<ServiceSystem>();
    return services ? &services->analytics() : nullptr;
}

Attribution* AdsManager::AttributionService() const {
    ServiceSystem* services = engine().system<ServiceSystem>();
    return services ? &services->attribution() : nullptr;
}

// Ties an event to a member function and keeps the subscription in subscriptions_. The lambda
// holds a bare `this`, so a subscription must not deliver events after the manager is gone.
template <class... Args>
void AdsManager::Subscribe(AdEvent<Args...>& event, void (AdsManager::*handler)(Args...)) {
    subscriptions_.push_back(
        event.Subscribe([this, handler](Args... args) { (this->*handler)(args...); }));
}

// The continuation captures the service pointer and not `this`, so it does not matter to it
// whether the manager still exists when the check finishes.
void AdsManager::CheckAnalyticsDependencies() {
    Analytics* analytics = AnalyticsService();
    if (!analytics) return;
    // The continuation runs on the check's worker thread: it may touch the analytics
    // service, which waits for it before it goes, and the log, and nothing else.
    analytics->CheckAndFixDependenciesAsync([analytics](DependencyStatus status) {
        if (status == DependencyStatus::Available) {
            analytics->DefaultApp();
        } else {
            Log::Error(std::string("Could not resolve all analytics dependencies: ") +
                       DependencyStatusName(status));
        }
    });
}

void AdsManager::InitialSdk() {
    AdMediation* ads = Ads();
    if (!ads) return;
    AdEvents& events = ads->events();
    // These two handlers clear adOnScreen_, so they must be in place before ShowAdIfReady can set
    // it; a missed event would leave the flag set and block later full-screen ads.
    Subscribe(events.appOpen.hidden, &AdsManager::OnAppOpenDismissedEvent);
    Subscribe(events.appOpen.displayFailed, &AdsManager::OnAppOpenFailedToDisplayEvent);
    ShowAdIfReady();
    Log::Info("AdsManager: starting the ad mediation SDK");
    subscriptions_.push_back(events.sdkInitialized.Subscribe([](const AdSdkConfiguration&) {}));
    ads->SetSdkKey(SdkKey);
    ads->Initialize();
    // Before the formats' own revenue handlers, so the analytics event always goes first.
    for (AdUnitEvent* paid : {&events.interstitial.revenuePaid, &events.rewarded.revenuePaid,
                              &events.banner.revenuePaid, &events.mediumRectangleRevenuePaid,
                              &events.appOpen.revenuePaid}) {
        // Medium-rectangle and app-open revenue goes to analytics alone; the other three formats
        // also reach attribution through handlers of their own.
        Subscribe(*paid, &AdsManager::OnAdRevenuePaidEvent);
    }
}

// Creates the banner but does not show it; Start calls ShowBanner once the other formats are set
// up too.
void AdsManager::InitializeBannerAds() {
    AdMediation* ads = Ads();
    if (!ads) return;
    BannerAdEvents& banner = ads->events().banner;
    Subscribe(banner.loaded, &AdsManager::OnBannerAdLoadedEvent);
    Subscribe(banner.loadFailed, &AdsManager::OnBannerAdFailedEvent);
    Subscribe(banner.clicked, &AdsManager::OnBannerAdClickedEvent);
    Subscribe(banner.revenuePaid, &AdsManager::OnBannerAdRevenuePaidEvent);
    ads->CreateBanner(BannerUnitId, BannerPosition::TopCenter);
    ads->SetBannerExtraParameter(BannerUnitId, "adaptive_banner", "false");
    // All components zero, alpha included: nothing is painted behind the ad.
    ads->SetBannerBackgroundColor(BannerUnitId, Color{0, 0, 0, 0});
}

// Subscribes first and loads last, so the outcome of the first load has a handler. After that the
// handlers keep an ad in stock: a failed load is retried, and an ad that was hidden or failed to
// display is replaced.
void AdsManager::InitializeInterstitialAds() {
    AdMediation* ads = Ads();
    if (!ads) return;
    Log::Info("AdsManager: setting up interstitial ads");
    FullScreenAdEvents& inters = ads->events().interstitial;
    Subscribe(inters.loaded, &AdsManager::OnInterstitialLoadedEvent);
    Subscribe(inters.loadFailed, &AdsManager::OnInterstitialLoadFailedEvent);
    Subscribe(inters.displayed, &AdsManager::OnInterstitialDisplayedEvent);
    Subscribe(inters.clicked, &AdsManager::OnInterstitialClickedEvent);
    Subscribe(inters.hidden, &AdsManager::OnInterstitialHiddenEvent);
    Subscribe(inters.displayFailed, &AdsManager::OnInterstitialAdFailedToDisplayEvent);
    Subscribe(inters.revenuePaid, &AdsManager::OnInterstitialRevenuePaidEvent);
    LoadInterstitial();
}

// Works as the interstitial set-up does, with one more event for the reward itself.
void AdsManager::InitializeRewardedAds() {
    AdMediation* ads = Ads();
    if (!ads) return;
    Log::Info("AdsManager: setting up rewarded ads");
    FullScreenAdEvents& rewarded = ads->events().rewarded;
    Subscribe(rewarded.loaded, &AdsManager::OnRewardedAdLoadedEvent);
    Subscribe(rewarded.loadFailed, &AdsManager::OnRewardedAdLoadFailedEvent);
    Subscribe(rewarded.displayed, &AdsManager::OnRewardedAdDisplayedEvent);
    Subscribe(rewarded.clicked, &AdsManager::OnRewardedAdClickedEvent);
    Subscribe(rewarded.revenuePaid, &AdsManager::OnRewardedAdRevenuePaidEvent);
    Subscribe(rewarded.hidden, &AdsManager::OnRewardedAdHiddenEvent);
    Subscribe(rewarded.displayFailed, &AdsManager::OnRewardedAdFailedToDisplayEvent);
    Subscribe(ads->events().rewardedReceivedReward, &AdsManager::OnRewardedAdReceivedRewardEvent);
    LoadRewardedAd();
}

// Banners leave adOnScreen_ alone and may stay up beside a full-screen ad.
void AdsManager::ShowBanner() {
    if (AdMediation* ads = Ads()) ads->ShowBanner(BannerUnitId);
}

void AdsManager::HideBanner() {
    if (AdMediation* ads = Ads()) ads->HideBanner(BannerUnitId);
}

// Shows an app-open ad if one is in stock, otherwise only asks for a load. Nothing here shows the
// ad when that load completes; it waits for the next call, such as the next return to the game.
void AdsManager::ShowAdIfReady() {
    AdMediation* ads = Ads();
    if (!ads || IgnoredWhileAdOnScreen("app-open ad")) return;
    if (ads->IsAppOpenAdReady(AppOpenAdUnitId)) {
        // Set before the show call, here and for the other formats: if the network reports a
        // failure from inside the call, the handler's false must be the last write.
        adOnScreen_ = true;
        ads->ShowAppOpenAd(AppOpenAdUnitId, "", "");
    } else {
        ads->LoadAppOpenAd(AppOpenAdUnitId);
    }
}

void AdsManager::OnAppOpenDismissedEvent(const std::string&, const AdInfo&) {
    adOnScreen_ = false;
    // Stocks the next ad now, so that it can be ready at the next return to the game.
    if (AdMediation* ads = Ads()) ads->LoadAppOpenAd(AppOpenAdUnitId);
}

void AdsManager::OnAppOpenFailedToDisplayEvent(const std::string&, AdErrorCode, const AdInfo&) {
    // No load is asked for here; the next ShowAdIfReady does that if it finds none ready.
    adOnScreen_ = false;
}

// The guard in front of every full-screen request. True means the caller must stop, leaving the ad
// on screen and its pending reward untouched.
bool AdsManager::IgnoredWhileAdOnScreen(const std::string& request) const {
    if (!adOnScreen_) return false;
    Log::Info("AdsManager: " + request + " requested while an ad is on screen; ignored");
    return true;
}

// A request that names no moment is judged as one between levels.
void AdsManager::ShowInters() {
    ShowInters(InterstitialMoment::BetweenLevels);
}

// Three checks in turn: no ad on screen, no limit holding it back, an ad in stock. A request that
// fails one of them is dropped, not queued.
void AdsManager::ShowInters(InterstitialMoment moment) {
    if (IgnoredWhileAdOnScreen("interstitial")) return;
    const int played = LevelsPlayed(engine().prefs());
    const double now = Time::time();
    const InterstitialCap cap{intersFreeLevels, intersOnRetry, intersMinSeconds};
    // HeldBack gives the reason for refusing, or an empty string to allow the ad. A negative
    // lastIntersAt_ means none has been shown yet and is passed on as -1; an ad shown at 100 s and
    // asked for again at 130 s passes 30.
    const std::string heldBack =
        cap.HeldBack(moment, played, lastIntersAt_ < 0.0 ? -1.0 : now - lastIntersAt_);
    if (!heldBack.empty()) {
        Log::Info("AdsManager: interstitial requested, held back: " + heldBack);
        return;
    }
    AdMediation* ads = Ads();
    const bool ready = ads && ads->IsInterstitialReady(IntersUnitId);
    Log::Info(std::string("AdsManager: interstitial requested, ") +
              (ready ? "showing it" : "none ready"));
    if (!ready) return;
    adOnScreen_ = true;
    // Moved only when an ad is really requested from the network, so refused requests do not
    // lengthen the wait.
    lastIntersAt_ = now;
    ads->ShowInterstitial(IntersUnitId, "", "");
}

void AdsManager::ShowReward() {
    if (IgnoredWhileAdOnScreen("rewarded ad for extra time")) return;
    // An extra-time request: a skip or coins asked for earlier must not ride on this ad.
    skiplevel = false;
    coinReward_ = nullptr;
    ShowRewardedIfReady("extra time");
}

void AdsManager::addtime() {
    ShowReward();
}

// The same request without a result, for callers that cannot use one.
void AdsManager::skiplevell() {
    SkipLevel();
}

// True means an ad is on screen, false that none was ready. The skip itself happens later, in the
// reward event.
bool AdsManager::SkipLevel() {
    // The ad on screen may be this very skip's: nothing to tell the player.
    if (IgnoredWhileAdOnScreen("rewarded ad for level skip")) return true;
    // Set only after the on-screen check, so pressing skip during another ad does not turn that
    // ad's reward into a skip.
    skiplevel = true;
    coinReward_ = nullptr;
    return ShowRewardedIfReady("level skip");
}

// Keeps `reward` until the reward event and calls it at most once. While an ad is on screen the
// new function is discarded, and the result says whether that ad is one for coins.
bool AdsManager::ShowCoinOffer(std::function<void()> reward) {
    // A second press while the coins' own ad shows keeps that ad, and its reward, as it is.
    if (IgnoredWhileAdOnScreen("rewarded ad for coins")) return static_cast<bool>(coinReward_);
    coinReward_ = std::move(reward);
    if (ShowRewardedIfReady("coins")) return true;
    // Nothing was shown, so the offer is withdrawn; otherwise the next rewarded ad would pay it.
    coinReward_ = nullptr;
    return false;
}

// All rewarded ads share one unit; `purpose` only words the log line, and what is paid depends on
// the state the caller set beforehand.
bool AdsManager::ShowRewardedIfReady(const std::string& purpose) {
    AdMediation* ads = Ads();
    const bool ready = ads && ads->IsRewardedAdReady(RewardUnitId);
    Log::Info("AdsManager: rewarded ad for " + purpose + " requested, " +
              (ready ? "showing it" : "none ready"));
    if (!ready) return false;
    adOnScreen_ = true;
    ads->ShowRewardedAd(RewardUnitId, "", "");
    return true;
}

void AdsManager::LoadInterstitial() {
    Log::Info("AdsManager: loading an interstitial");
    if (AdMediation* ads = Ads()) ads->LoadInterstitial(IntersUnitId);
}

void AdsManager::LoadRewardedAd() {
    Log::Info("AdsManager: loading a rewarded ad");
    if (AdMediation* ads = Ads()) ads->LoadRewardedAd(RewardUnitId);
}

// The counter rises before the delay is worked out, so the first failure waits 2 s. If an
// interstitial fails and then a rewarded ad, they wait 2 s and 4 s; a successful load of either
// format sets the count back to 0.
void AdsManager::RetryAfterFailure(const char* format, AdErrorCode code, Operation load) {
    // One counter for both formats: a failure of either lengthens the next wait.
    retryAttempt = IncrementSaturating(retryAttempt);
    const float delay = RetryDelaySeconds(retryAttempt);
    Log::Info(std::string("AdsManager: ") + format + " failed to load (" + AdErrorCodeName(code) +
              "), retrying in " + std::to_string(static_cast<int>(delay)) + " s");
    StartCoroutine(LoadAfter(delay, load));
}

// Both parameters are taken by value, so the coroutine has its own copies after the wait. Another
// failure of `load` comes back through RetryAfterFailure, which starts a new wait.
Routine AdsManager::LoadAfter(float seconds, Operation load) {
    // Unscaled: the pause menu stops game time, and ads should still be ready after it.
    co_await WaitForSecondsRealtime{seconds};
    (this->*load)();
}

void AdsManager::OnBannerAdLoadedEvent(const std::string&, const AdInfo&) {
    Log::Info("Banner ad loaded");
}

void AdsManager::OnBannerAdFailedEvent(const std::string&, AdErrorCode code) {
    Log::Info(std::string("Banner ad failed to load with error code: ") + AdErrorCodeName(code));
}

void AdsManager::OnBannerAdClickedEvent(const std::string&, const AdInfo&) {
    Log::Info("Banner ad clicked");
}

void AdsManager::OnInterstitialLoadedEvent(const std::string&, const AdInfo&) {
    retryAttempt = 0;
}

void AdsManager::OnInterstitialLoadFailedEvent(const std::string&, AdErrorCode code) {
    RetryAfterFailure("interstitial", code, &AdsManager::LoadInterstitial);
}

void AdsManager::OnInterstitialHiddenEvent(const std::string&, const AdInfo&) {
    adOnScreen_ = false;
    // An ad is used up once shown, so the next one is loaded straight away.
    LoadInterstitial();
}

void AdsManager::OnInterstitialAdFailedToDisplayEvent(const std::string&, AdErrorCode,
                                                      const AdInfo&) {
    adOnScreen_ = false;
    LoadInterstitial();
}

void AdsManager::OnRewardedAdLoadedEvent(const std::string&, const AdInfo&) {
    retryAttempt = 0;
}

void AdsManager::OnRewardedAdLoadFailedEvent(const std::string&, AdErrorCode code) {
    RetryAfterFailure("rewarded ad", code, &AdsManager::LoadRewardedAd);
}

void AdsManager::OnRewardedAdHiddenEvent(const std::string&, const AdInfo&) {
    // The reward comes before the ad hides; an ad closed early leaves no coin offer behind.
    coinReward_ = nullptr;
    adOnScreen_ = false;
    LoadRewardedAd();
}

void AdsManager::OnRewardedAdFailedToDisplayEvent(const std::string&, AdErrorCode, const AdInfo&) {
    // No ad was watched: the coin offer is not left to ride on a later ad.
    coinReward_ = nullptr;
    adOnScreen_ = false;
    LoadRewardedAd();
}

// A pending coin offer is paid first and ends the handler; only without one is a requested skip
// looked at. With neither, nothing changes.
void AdsManager::OnRewardedAdReceivedRewardEvent(const std::string&, const std::string&, int,
                                                 const AdInfo&) {
    if (coinReward_) {
        // Moved to a local and cleared before the call, so the offer is spent even if reward()
        // calls back into the manager. The explicit null is needed because a moved-from
        // std::function may still hold something.
        const std::function<void()> reward = std::move(coinReward_);
        coinReward_ = nullptr;
        reward();
        return;
    }
    if (!skiplevel) return;
    // One skip per request: a later ad for extra time must not skip again.
    skiplevel = false;
    Prefs& prefs = engine().prefs();
    // The level loader clamps a number past the last level, so the +1 stays plain here.
    IncrementKey(prefs, "TruckLevelID");
    IncrementKey(prefs, "TruckLevelNum");
    // The counters are stored before the reload, so the level that starts can read the new
    // numbers. The manager itself survives the reload through DontDestroyOnLoad.
    engine().scenes().ReloadActiveScene();
    Log::Info("levelsuan" + std::to_string(prefs.GetInt("TruckLevelNum")));
}

// Uses the figures that came with the event, whereas ReportRevenueOf asks the network again.
void AdsManager::OnAdRevenuePaidEvent(const std::string&, const AdInfo& info) {
    Analytics* analytics = AnalyticsService();
    if (!analytics || !Reportable(info)) return;
    analytics->LogEvent("ad_impression", {{"ad_platform", kAdMediationVendor},
                                          {"ad_source", info.networkName},
                                          {"ad_unit_name", info.adUnitId},
                                          {"ad_format", info.format},
                                          {"value", info.revenue},
                                          {"currency", kCurrency}});
}

// Only the unit id is passed on; the event's own figures go to analytics through
// OnAdRevenuePaidEvent.
void AdsManager::OnBannerAdRevenuePaidEvent(const std::string& adUnitId, const AdInfo&) {
    Log::Info("Banner ad revenue paid");
    ReportRevenueOf(adUnitId);
}

void AdsManager::OnInterstitialRevenuePaidEvent(const std::string& adUnitId, const AdInfo&) {
    Log::Info("Interstitial revenue paid");
    ReportRevenueOf(adUnitId);
}

void AdsManager::OnRewardedAdRevenuePaidEvent(const std::string& adUnitId, const AdInfo&) {
    ReportRevenueOf(adUnitId);
}

void AdsManager::ReportRevenueOf(const std::string& adUnitId) {
    // The network's own record of the unit, not the one passed with the event.
    AdMediation* ads = Ads();
    Attribution* attribution = AttributionService();
    if (!ads || !attribution) return;
    const std::optional<AdInfo> info = ads->GetAdInfo(adUnitId);
    // The network may have no record of the unit. Its revenue is checked here as well, since this
    // record is not the one OnAdRevenuePaidEvent checked.
    if (!info || !Reportable(*info)) return;
    attribution->TrackAdRevenue(AdRevenue{AdRevenue::kSourceAdMediation, info->revenue, kCurrency,
                                          info->networkName, info->adUnitId, info->placement});
}

// The registered strings repeat the members' own spelling, skiplevell included. If a member is
// renamed, its string has to stay for anything that refers to it by name.
GW_REGISTER_COMPONENT(AdsManager) {
    t.field("AppOpenAdUnitId", &AdsManager::AppOpenAdUnitId);
    t.field("BannerUnitId", &AdsManager::BannerUnitId);
    t.field("IntersUnitId", &AdsManager::IntersUnitId);
    t.field("RewardUnitId", &AdsManager::RewardUnitId);
    t.field("SdkKey", &AdsManager::SdkKey)
        .field("intersFreeLevels", &AdsManager::intersFreeLevels)
        .field("intersOnRetry", &AdsManager::intersOnRetry)
        .field("intersMinSeconds", &AdsManager::intersMinSeconds);
    t.op("InitialSdk", &AdsManager::InitialSdk);
    t.op("InitializeBannerAds", &AdsManager::InitializeBannerAds);
    t.op("InitializeInterstitialAds", &AdsManager::InitializeInterstitialAds);
    t.op("InitializeRewardedAds", &AdsManager::InitializeRewardedAds);
    t.op("ShowBanner", &AdsManager::ShowBanner);
    t.op("HideBanner", &AdsManager::HideBanner);
    t.op("ShowAdIfReady", &AdsManager::ShowAdIfReady);
    t.op("ShowFB", &AdsManager::ShowFB);
    t.op("RateMyGame", &AdsManager::RateMyGame);
    t.op("ShowInters", &AdsManager::ShowInters);
    t.op("ShowReward", &AdsManager::ShowReward);
    t.op("addtime", &AdsManager::addtime);
    t.op("skiplevell", &AdsManager::skiplevell);
}

}  // namespace gw
