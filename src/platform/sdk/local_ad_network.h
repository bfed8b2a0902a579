#pragma once
// The ad network of a local run: nothing leaves the machine. A load answers after a short
// unscaled delay and fills with a configured probability, drawn from a generator with a
// fixed seed so that runs repeat; a load that gets no ad fails with the configured error
// code. A shown full-screen ad stays on screen for a fixed unscaled time and a created
// banner shows at its place once loaded, which the window draws over the game. Every shown
// ad pays: a revenue event with the ad's record. A request counts its time from the
// latest Pump, and every event fires from Pump.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>

#include "platform/sdk/ad_mediation.h"
#include "platform/sdk/local_ad_settings.h"

namespace gw {

class LocalAdNetwork : public AdMediation {
  public:
    static constexpr double kLoadSeconds = LocalAdSettings{}.loadSeconds;
    static constexpr const char* kNetworkName = "Local";
    // A banner never refreshes faster than this, whatever the settings say.
    static constexpr double kShortestBannerRefresh = 1.0;

    explicit LocalAdNetwork(double fill = 1.0);
    explicit LocalAdNetwork(const LocalAdSettings& settings);

    void SetShowSeconds(double seconds) { settings_.showSeconds = seconds; }
    double fill() const { return settings_.fill; }

    // A full-screen ad is on screen; the label says which, for the overlay.
    bool showingFullScreenAd() const { return showing_.has_value(); }
    std::string showingLabel() const;
    // Unscaled seconds until the full-screen ad on screen closes; 0 with none.
    double showingSecondsLeft() const;

    struct BannerView {
        std::string label;
        BannerPosition position;
        Color background;
    };
    // The banner to draw: one that is shown and has an ad.
    std::optional<BannerView> visibleBanner() const;

    // The local network needs no key.
    void SetSdkKey(const std::string&) override {}
    void Initialize() override;

    void CreateBanner(const std::string& adUnitId, BannerPosition position) override;
    void SetBannerExtraParameter(const std::string&, const std::string&,
                                 const std::string&) override {}
    void SetBannerBackgroundColor(const std::string& adUnitId, Color color) override;
    void ShowBanner(const std::string& adUnitId) override;
    void HideBanner(const std::string& adUnitId) override;

    void LoadInterstitial(const std::string& adUnitId) override;
    bool IsInterstitialReady(const std::string& adUnitId) const override;
    // A show while another ad is on screen, or of an ad that is not ready, fails to display.
    void ShowInterstitial(const std::string& adUnitId, const std::string& placement,
                          const std::string& customData) override;

    void LoadRewardedAd(const std::string& adUnitId) override;
    bool IsRewardedAdReady(const std::string& adUnitId) const override;
    void ShowRewardedAd(const std::string& adUnitId, const std::string& placement,
                        const std::string& customData) override;

    void LoadAppOpenAd(const std::string& adUnitId) override;
    bool IsAppOpenAdReady(const std::string& adUnitId) const override;
    void ShowAppOpenAd(const std::string& adUnitId, const std::string& placement,
                       const std::string& customData) override;

    std::optional<AdInfo> GetAdInfo(const std::string& adUnitId) const override;

    void Pump(double unscaledNow) override;

  private:
    enum class Format { Interstitial, Rewarded, AppOpen, Banner };
    struct Showing {
        Format format;
        std::string adUnitId;
        double closesAt;
    };
    struct Banner {
        BannerPosition position;
        Color background = Color::Clear();
        bool shown = false;
        bool hasAd = false;
        bool paid = false;  // the impression of the current ad while shown
    };

    struct FormatLook;
    static const FormatLook& LookOf(Format format);

    void Load(Format format, const std::string& adUnitId);
    void LoadBanner(const std::string& adUnitId);
    void PayBannerImpression(const std::string& adUnitId);
    bool IsReady(Format format, const std::string& adUnitId) const;
    void Show(Format format, const std::string& adUnitId, const std::string& placement);
    FullScreenAdEvents& EventsOf(Format format);
    AdInfo InfoOf(Format format, const std::string& adUnitId, const std::string& placement) const;
    void At(double when, std::function<void()> action);
    bool DrawFill();

    LocalAdSettings settings_;
    double now_ = 0;
    uint64_t randomState_;
    uint64_t sequence_ = 0;
    std::set<std::pair<Format, std::string>> ready_;
    std::optional<Showing> showing_;
    std::map<std::string, Banner> banners_;
    std::map<std::string, AdInfo> latest_;
    // Due actions by (time, order of scheduling), so equal times keep their order.
    std::map<std::pair<double, uint64_t>, std::function<void()>> due_;
};

}  // namespace gw
