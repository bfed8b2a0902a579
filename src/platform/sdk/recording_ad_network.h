#pragma once
// A fake ad network for tests: it records every call with its arguments, answers readiness
// and ad information records as the test sets them and never fires an event by itself; a
// test fires events through events() as the network would from its pump.

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sdk/ad_mediation.h"

namespace gw {

struct AdCall {
    std::string name;  // the AdMediation member, e.g. "ShowInterstitial"
    std::vector<std::string> args;
    bool operator==(const AdCall&) const = default;
};

class RecordingAdNetwork : public AdMediation {
  public:
    const std::vector<AdCall>& calls() const { return calls_; }
    int CountCalls(std::string_view name) const;
    void ClearCalls() { calls_.clear(); }

    void SetInterstitialReady(const std::string& adUnitId, bool ready);
    void SetRewardedAdReady(const std::string& adUnitId, bool ready);
    void SetAppOpenAdReady(const std::string& adUnitId, bool ready);
    void SetAdInfo(const std::string& adUnitId, std::optional<AdInfo> info);

    void SetSdkKey(const std::string& key) override;
    void Initialize() override;
    void CreateBanner(const std::string& adUnitId, BannerPosition position) override;
    void SetBannerExtraParameter(const std::string& adUnitId, const std::string& name,
                                 const std::string& value) override;
    void SetBannerBackgroundColor(const std::string& adUnitId, Color color) override;
    void ShowBanner(const std::string& adUnitId) override;
    void HideBanner(const std::string& adUnitId) override;
    void LoadInterstitial(const std::string& adUnitId) override;
    bool IsInterstitialReady(const std::string& adUnitId) const override;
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

  private:
    void Record(std::string name, std::vector<std::string> args) const;

    // Queries are calls too; recording them does not change what the fake answers.
    mutable std::vector<AdCall> calls_;
    std::set<std::string> interstitialReady_;
    std::set<std::string> rewardedReady_;
    std::set<std::string> appOpenReady_;
    std::map<std::string, AdInfo> infos_;
};

}  // namespace gw
