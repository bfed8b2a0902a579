#pragma once
// A fake ad network for tests: it records every call with its arguments, answers readiness
// as the test sets it and never fires an event by itself; a test fires events through
// events() as the network would from its pump.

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

    void SetSdkKey(const std::string& key) override;
    void Initialize() override;
    void LoadInterstitial(const std::string& adUnitId) override;
    bool IsInterstitialReady(const std::string& adUnitId) const override;
    void ShowInterstitial(const std::string& adUnitId, const std::string& placement,
                          const std::string& customData) override;
    void LoadRewardedAd(const std::string& adUnitId) override;
    bool IsRewardedAdReady(const std::string& adUnitId) const override;
    void ShowRewardedAd(const std::string& adUnitId, const std::string& placement,
                        const std::string& customData) override;

  private:
    void Record(std::string name, std::vector<std::string> args) const;

    // Queries are calls too; recording them does not change what the fake answers.
    mutable std::vector<AdCall> calls_;
    std::set<std::string> interstitialReady_;
    std::set<std::string> rewardedReady_;
};

}  // namespace gw
