#pragma once
// The ad mediation SDK as the game sees it: full-screen interstitial and rewarded ads,
// loaded and shown by ad unit id, with events for each step. Every event reaches its
// handlers on the main thread, from the network's per-frame Pump, so handlers may touch
// scenes and the preferences store.

#include <string>

#include "platform/sdk/ad_event.h"

namespace gw {

// What the network says about the ad behind an event.
struct AdInfo {
    std::string adUnitId;
    std::string networkName;
    std::string format;
    std::string placement;
    double revenue = 0;  // US dollars for this impression
};

enum class AdErrorCode { NoFill };

const char* AdErrorCodeName(AdErrorCode code);

using AdUnitEvent = AdEvent<const std::string& /*adUnitId*/, const AdInfo&>;
using AdLoadFailedEvent = AdEvent<const std::string& /*adUnitId*/, AdErrorCode>;
using AdRewardEvent = AdEvent<const std::string& /*adUnitId*/, const std::string& /*label*/,
                              int /*amount*/, const AdInfo&>;

// Every load ends in exactly one loaded or loadFailed; a shown ad fires displayed, then
// hidden when the player closes it.
struct FullScreenAdEvents {
    AdUnitEvent loaded;
    AdLoadFailedEvent loadFailed;
    AdUnitEvent displayed;
    AdUnitEvent hidden;
};

struct AdEvents {
    FullScreenAdEvents interstitial;
    FullScreenAdEvents rewarded;
    // A rewarded ad watched to the end; fires before that ad's hidden.
    AdRewardEvent rewardedReceivedReward;
};

class AdMediation {
  public:
    AdMediation() = default;
    virtual ~AdMediation() = default;
    AdMediation(const AdMediation&) = delete;
    AdMediation& operator=(const AdMediation&) = delete;

    virtual void SetSdkKey(const std::string& key) = 0;
    virtual void Initialize() = 0;

    virtual void LoadInterstitial(const std::string& adUnitId) = 0;
    // Answers at once.
    virtual bool IsInterstitialReady(const std::string& adUnitId) const = 0;
    virtual void ShowInterstitial(const std::string& adUnitId, const std::string& placement,
                                  const std::string& customData) = 0;

    virtual void LoadRewardedAd(const std::string& adUnitId) = 0;
    virtual bool IsRewardedAdReady(const std::string& adUnitId) const = 0;
    virtual void ShowRewardedAd(const std::string& adUnitId, const std::string& placement,
                                const std::string& customData) = 0;

    // Delivers the events that are due by this unscaled time; the owner calls it every frame.
    virtual void Pump(double /*unscaledNow*/) {}

    AdEvents& events() { return events_; }

  protected:
    AdEvents events_;
};

}  // namespace gw
