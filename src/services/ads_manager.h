#pragma once
// The game's one gateway to ads. The first manager created becomes the shared instance and
// survives every scene load; copies met in scenes loaded later remove themselves before
// they touch the ad network. It keeps one interstitial and one rewarded ad loaded,
// retrying failed loads after a growing delay, and a rewarded ad watched after a level-skip
// request advances the level.

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/routine.h"
#include "platform/sdk/ad_mediation.h"

namespace gw {

class AdsManager : public Component {
  public:
    std::string IntersUnitId;
    std::string RewardUnitId;
    std::string SdkKey;  // not a secret, but never written to the log

    // The shared manager; null until the first one is created and after it is destroyed.
    static AdsManager* Instance() { return _instance; }

    // For callers that may run without any manager (a level scene started directly): with
    // none these do nothing but say so in the log once, and the caller goes on.
    static void RequestInters();
    static void RequestReward();
    static void RequestSkip();

    // Shows an interstitial if one is ready; never asks for a load.
    void ShowInters();
    // A rewarded ad for extra time: shown if ready, and it never skips a level.
    void ShowReward();
    void addtime();
    // A rewarded ad whose reward skips the level. The request stays pending, also when no
    // ad is ready, until a reward is given or an extra-time request replaces it.
    void skiplevell();

    bool skipPending() const { return skiplevel; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    using Operation = void (AdsManager::*)();

    static void SetInstance(AdsManager* instance);
    static void RequestOf(Operation operation);

    AdMediation* Ads() const;
    void InitialSdk(AdMediation& ads);
    void InitializeInterstitialAds(AdMediation& ads);
    void InitializeRewardedAds(AdMediation& ads);
    void KeepLoaded(FullScreenAdEvents& events, const std::string& format, Operation load);
    void LoadInterstitial();
    void LoadRewardedAd();
    Routine LoadAfter(float seconds, Operation load);
    void ShowRewardedIfReady(const std::string& purpose);
    void OnRewardedAdReceivedRewardEvent(const std::string& adUnitId, const std::string& label,
                                         int amount, const AdInfo& info);

    inline static AdsManager* _instance = nullptr;
    // Said once for each stretch of the run without a manager.
    inline static bool missingLogged_ = false;

    int retryAttempt = 0;  // consecutive failed loads of either format
    bool skiplevel = false;
    std::vector<AdSubscription> subscriptions_;
};

}  // namespace gw
