#pragma once
// The ad mediation SDK as the game sees it: a banner, and full-screen interstitial,
// rewarded and app-open ads, loaded and shown by ad unit id, with events for each step.
// Every event reaches its handlers on the main thread, from the network's per-frame Pump,
// so handlers may touch scenes and the preferences store.

#include <optional>
#include <string>
#include <string_view>

#include "platform/core/color.h"
#include "platform/sdk/ad_event.h"

namespace gw {

// The mediation vendor's name, as revenue reports name the ad platform.
inline constexpr const char* kAdMediationVendor = "Groundwork Local Ads";

// What the network says about the ad behind an event.
struct AdInfo {
    std::string adUnitId;
    std::string networkName;
    std::string format;
    std::string placement;
    double revenue = 0;            // US dollars for this impression
    std::string revenuePrecision;  // "exact", "estimated", "publisher_defined" or "undefined"
};

enum class AdErrorCode {
    NoFill,
    NetworkError,
    NetworkTimeout,
    NoNetwork,
    InternalError,
    AdNotReady,      // a show of an ad that has not loaded
    AlreadyShowing,  // a show while another full-screen ad is on screen
};

const char* AdErrorCodeName(AdErrorCode code);
std::optional<AdErrorCode> AdErrorCodeFromName(std::string_view name);

struct AdSdkConfiguration {
    std::string countryCode;
};

enum class BannerPosition { TopCenter, BottomCenter };

using AdUnitEvent = AdEvent<const std::string& /*adUnitId*/, const AdInfo&>;
using AdLoadFailedEvent = AdEvent<const std::string& /*adUnitId*/, AdErrorCode>;
using AdDisplayFailedEvent = AdEvent<const std::string& /*adUnitId*/, AdErrorCode, const AdInfo&>;
using AdRewardEvent = AdEvent<const std::string& /*adUnitId*/, const std::string& /*label*/,
                              int /*amount*/, const AdInfo&>;

// Every load ends in exactly one loaded or loadFailed. A shown ad fires displayed and
// revenuePaid, then hidden when the player closes it; a show that cannot happen fires
// displayFailed instead.
struct FullScreenAdEvents {
    AdUnitEvent loaded;
    AdLoadFailedEvent loadFailed;
    AdUnitEvent displayed;
    AdDisplayFailedEvent displayFailed;
    AdUnitEvent clicked;
    AdUnitEvent hidden;
    AdUnitEvent revenuePaid;
};

// A banner loads by itself once created and refreshes now and then; each impression of a
// shown banner pays.
struct BannerAdEvents {
    AdUnitEvent loaded;
    AdLoadFailedEvent loadFailed;
    AdUnitEvent clicked;
    AdUnitEvent revenuePaid;
};

struct AdEvents {
    AdEvent<const AdSdkConfiguration&> sdkInitialized;
    BannerAdEvents banner;
    FullScreenAdEvents interstitial;
    FullScreenAdEvents rewarded;
    // A rewarded ad watched to the end; fires before that ad's hidden.
    AdRewardEvent rewardedReceivedReward;
    FullScreenAdEvents appOpen;
    // Medium rectangles are never created by the game; their revenue is reported all the same.
    AdUnitEvent mediumRectangleRevenuePaid;
};

class AdMediation {
  public:
    AdMediation() = default;
    virtual ~AdMediation() = default;
    AdMediation(const AdMediation&) = delete;
    AdMediation& operator=(const AdMediation&) = delete;

    virtual void SetSdkKey(const std::string& key) = 0;
    // Fires sdkInitialized when done.
    virtual void Initialize() = 0;

    virtual void CreateBanner(const std::string& adUnitId, BannerPosition position) = 0;
    virtual void SetBannerExtraParameter(const std::string& adUnitId, const std::string& name,
                                         const std::string& value) = 0;
    virtual void SetBannerBackgroundColor(const std::string& adUnitId, Color color) = 0;
    virtual void ShowBanner(const std::string& adUnitId) = 0;
    virtual void HideBanner(const std::string& adUnitId) = 0;

    virtual void LoadInterstitial(const std::string& adUnitId) = 0;
    // Readiness queries answer at once.
    virtual bool IsInterstitialReady(const std::string& adUnitId) const = 0;
    virtual void ShowInterstitial(const std::string& adUnitId, const std::string& placement,
                                  const std::string& customData) = 0;

    virtual void LoadRewardedAd(const std::string& adUnitId) = 0;
    virtual bool IsRewardedAdReady(const std::string& adUnitId) const = 0;
    virtual void ShowRewardedAd(const std::string& adUnitId, const std::string& placement,
                                const std::string& customData) = 0;

    virtual void LoadAppOpenAd(const std::string& adUnitId) = 0;
    virtual bool IsAppOpenAdReady(const std::string& adUnitId) const = 0;
    virtual void ShowAppOpenAd(const std::string& adUnitId, const std::string& placement,
                               const std::string& customData) = 0;

    // The record of the latest ad of this unit; empty when the unit has had none.
    virtual std::optional<AdInfo> GetAdInfo(const std::string& adUnitId) const = 0;

    // Delivers the events that are due by this unscaled time; the owner calls it every frame.
    virtual void Pump(double /*unscaledNow*/) {}

    AdEvents& events() { return events_; }

  protected:
    AdEvents events_;
};

}  // namespace gw
