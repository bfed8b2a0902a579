#pragma once
// The ad network of a local run: nothing leaves the machine. A load answers after a short
// unscaled delay and fills with a fixed probability, drawn from a generator with a fixed
// seed so that runs repeat. A shown ad stays on screen for a fixed unscaled time, which the
// window draws as an overlay. Times count from the latest Pump.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>

#include "platform/sdk/ad_mediation.h"

namespace gw {

class LocalAdNetwork : public AdMediation {
  public:
    static constexpr double kLoadSeconds = 0.5;
    static constexpr double kDefaultShowSeconds = 2.0;

    // fill: the share of loads that get an ad, from 0 (never) to 1 (always).
    explicit LocalAdNetwork(double fill = 1.0);

    void SetShowSeconds(double seconds) { showSeconds_ = seconds; }
    double fill() const { return fill_; }

    // A full-screen ad is on screen; the label says which, for the overlay.
    bool showingFullScreenAd() const { return showing_.has_value(); }
    std::string showingLabel() const;

    // The local network needs no key.
    void SetSdkKey(const std::string&) override {}
    void Initialize() override;

    void LoadInterstitial(const std::string& adUnitId) override;
    bool IsInterstitialReady(const std::string& adUnitId) const override;
    // A show while another ad is on screen, or of an ad that is not ready, does nothing.
    void ShowInterstitial(const std::string& adUnitId, const std::string& placement,
                          const std::string& customData) override;

    void LoadRewardedAd(const std::string& adUnitId) override;
    bool IsRewardedAdReady(const std::string& adUnitId) const override;
    void ShowRewardedAd(const std::string& adUnitId, const std::string& placement,
                        const std::string& customData) override;

    void Pump(double unscaledNow) override;

  private:
    enum class Format { Interstitial, Rewarded };
    struct Showing {
        Format format;
        std::string adUnitId;
    };

    void Load(Format format, const std::string& adUnitId);
    bool IsReady(Format format, const std::string& adUnitId) const;
    void Show(Format format, const std::string& adUnitId, const std::string& placement);
    FullScreenAdEvents& EventsOf(Format format);
    AdInfo InfoOf(Format format, const std::string& adUnitId, const std::string& placement) const;
    void At(double when, std::function<void()> action);
    bool DrawFill();

    double fill_;
    double showSeconds_ = kDefaultShowSeconds;
    double now_ = 0;
    uint64_t randomState_;
    uint64_t sequence_ = 0;
    std::set<std::pair<Format, std::string>> ready_;
    std::optional<Showing> showing_;
    // Due actions by (time, order of scheduling), so equal times keep their order.
    std::map<std::pair<double, uint64_t>, std::function<void()>> due_;
};

}  // namespace gw
