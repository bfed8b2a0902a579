#pragma once
// The game's one gateway to ads. The first manager created becomes the shared instance and
// survives every scene load; copies met in scenes loaded later remove themselves before
// they touch the ad network. At start it has the analytics SDK check its dependencies,
// starts the ad network, shows a banner at the top centre, keeps one interstitial and one
// rewarded ad loaded (retrying failed loads after a growing delay) and shows an app-open ad
// when the app comes back from the background. Every ad that earns revenue is reported to
// analytics and attribution. A rewarded ad watched after a level-skip request advances the
// level. While a full-screen ad it showed is on screen every request for another is ignored.

#include <functional>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/routine.h"
#include "platform/sdk/ad_mediation.h"
#include "services/interstitial_cap.h"

namespace gw {

class Analytics;
class Attribution;

class AdsManager : public Component {
  public:
    // Passed to the ad network unchanged; never written to the log.
    std::string AppOpenAdUnitId;
    std::string BannerUnitId;
    std::string IntersUnitId;
    std::string RewardUnitId;
    std::string SdkKey;
    // The interstitial cap (scene data); the defaults let every request through.
    int intersFreeLevels = 0;
    bool intersOnRetry = true;
    float intersMinSeconds = 0.0f;

    // The shared manager; null until the first one is created and after it is destroyed.
    static AdsManager* Instance() { return _instance; }

    // For callers that may run without any manager (a level scene started directly): with
    // none these do nothing but say so in the log once, and the caller goes on.
    static void RequestInters(InterstitialMoment moment = InterstitialMoment::BetweenLevels);
    static void RequestReward();
    // False when no rewarded ad could be shown for the skip (none ready, or no manager).
    static bool RequestSkip();

    void InitialSdk();
    void InitializeBannerAds();
    void InitializeInterstitialAds();
    void InitializeRewardedAds();
    void ShowBanner();
    void HideBanner();
    // Shows the app-open ad if one is ready, else asks for one.
    void ShowAdIfReady();
    void OnAppOpenDismissedEvent(const std::string& adUnitId, const AdInfo& info);
    // Bound to menu buttons; they have nothing to do in this game.
    void ShowFB() {}
    void RateMyGame() {}

    // Shows an interstitial if one is ready and the cap lets it; never asks for a load.
    void ShowInters();
    void ShowInters(InterstitialMoment moment);
    // A rewarded ad for extra time: shown if ready, and it never skips a level.
    void ShowReward();
    void addtime();
    // A rewarded ad whose reward skips the level. The request stays pending, also when no
    // ad is ready, until a reward is given or an extra-time request replaces it.
    void skiplevell();
    // As skiplevell; false when no rewarded ad is ready to show.
    bool SkipLevel();

    bool skipPending() const { return skiplevel; }

    // A rewarded ad whose reward runs `reward` once (the coin shop's offer). False, and
    // nothing kept, when no ad is ready; a level skip asked for earlier is not given by it,
    // and an ad that fails to show or closes drops it. While an ad is on screen it is
    // ignored like every request, answering whether that ad is the coins' own.
    bool ShowCoinOffer(std::function<void()> reward);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

  private:
    using Operation = void (AdsManager::*)();

    static void SetInstance(AdsManager* instance);
    // The shared manager; with none, says so in the log once.
    static AdsManager* Reached();

    AdMediation* Ads() const;
    Analytics* AnalyticsService() const;
    Attribution* AttributionService() const;
    template <class... Args>
    void Subscribe(AdEvent<Args...>& event, void (AdsManager::*handler)(Args...));

    void CheckAnalyticsDependencies();
    void LoadInterstitial();
    void LoadRewardedAd();
    void RetryAfterFailure(const char* format, AdErrorCode code, Operation load);
    Routine LoadAfter(float seconds, Operation load);
    // Shows the rewarded ad if one is loaded; false, logged, when none is.
    bool ShowRewardedIfReady(const std::string& purpose);
    // True, logged, while a full-screen ad shown here is on screen: a request then changes
    // nothing, so the reward waiting for that ad stays and no second show makes it fail.
    bool IgnoredWhileAdOnScreen(const std::string& request) const;
    void ReportRevenueOf(const std::string& adUnitId);

    void OnAppOpenFailedToDisplayEvent(const std::string& adUnitId, AdErrorCode code,
                                       const AdInfo& info);
    void OnBannerAdLoadedEvent(const std::string& adUnitId, const AdInfo& info);
    void OnBannerAdFailedEvent(const std::string& adUnitId, AdErrorCode code);
    void OnBannerAdClickedEvent(const std::string& adUnitId, const AdInfo& info);
    void OnInterstitialLoadedEvent(const std::string& adUnitId, const AdInfo& info);
    void OnInterstitialLoadFailedEvent(const std::string& adUnitId, AdErrorCode code);
    void OnInterstitialDisplayedEvent(const std::string&, const AdInfo&) {}
    void OnInterstitialClickedEvent(const std::string&, const AdInfo&) {}
    void OnInterstitialHiddenEvent(const std::string& adUnitId, const AdInfo& info);
    void OnInterstitialAdFailedToDisplayEvent(const std::string& adUnitId, AdErrorCode code,
                                              const AdInfo& info);
    void OnRewardedAdLoadedEvent(const std::string& adUnitId, const AdInfo& info);
    void OnRewardedAdLoadFailedEvent(const std::string& adUnitId, AdErrorCode code);
    void OnRewardedAdDisplayedEvent(const std::string&, const AdInfo&) {}
    void OnRewardedAdClickedEvent(const std::string&, const AdInfo&) {}
    void OnRewardedAdHiddenEvent(const std::string& adUnitId, const AdInfo& info);
    void OnRewardedAdFailedToDisplayEvent(const std::string& adUnitId, AdErrorCode code,
                                          const AdInfo& info);
    void OnRewardedAdReceivedRewardEvent(const std::string& adUnitId, const std::string& label,
                                         int amount, const AdInfo& info);

    // Revenue: the analytics event for every format, the attribution report for the
    // banner, interstitials and rewarded ads.
    void OnAdRevenuePaidEvent(const std::string& adUnitId, const AdInfo& info);
    void OnBannerAdRevenuePaidEvent(const std::string& adUnitId, const AdInfo& info);
    void OnInterstitialRevenuePaidEvent(const std::string& adUnitId, const AdInfo& info);
    void OnRewardedAdRevenuePaidEvent(const std::string& adUnitId, const AdInfo& info);

    inline static AdsManager* _instance = nullptr;
    // Said once for each stretch of the run without a manager.
    inline static bool missingLogged_ = false;

    int retryAttempt = 0;  // consecutive failed loads of either format
    bool skiplevel = false;
    // Game time when this manager last showed an interstitial; negative before the first.
    double lastIntersAt_ = -1.0;
    std::function<void()> coinReward_;
    // From a show asked for here until that ad hides or fails to display.
    bool adOnScreen_ = false;
    std::vector<AdSubscription> subscriptions_;
};

}  // namespace gw
