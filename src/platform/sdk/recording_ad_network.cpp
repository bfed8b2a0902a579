#include "platform/sdk/recording_ad_network.h"

#include <algorithm>

namespace gw {
namespace {

void SetMember(std::set<std::string>& set, const std::string& key, bool member) {
    if (member) {
        set.insert(key);
    } else {
        set.erase(key);
    }
}

}  // namespace

int RecordingAdNetwork::CountCalls(std::string_view name) const {
    return static_cast<int>(std::count_if(calls_.begin(), calls_.end(),
                                          [name](const AdCall& c) { return c.name == name; }));
}

void RecordingAdNetwork::SetInterstitialReady(const std::string& adUnitId, bool ready) {
    SetMember(interstitialReady_, adUnitId, ready);
}

void RecordingAdNetwork::SetRewardedAdReady(const std::string& adUnitId, bool ready) {
    SetMember(rewardedReady_, adUnitId, ready);
}

void RecordingAdNetwork::SetSdkKey(const std::string& key) {
    Record("SetSdkKey", {key});
}

void RecordingAdNetwork::Initialize() {
    Record("Initialize", {});
}

void RecordingAdNetwork::LoadInterstitial(const std::string& adUnitId) {
    Record("LoadInterstitial", {adUnitId});
}

bool RecordingAdNetwork::IsInterstitialReady(const std::string& adUnitId) const {
    Record("IsInterstitialReady", {adUnitId});
    return interstitialReady_.contains(adUnitId);
}

void RecordingAdNetwork::ShowInterstitial(const std::string& adUnitId, const std::string& placement,
                                          const std::string& customData) {
    Record("ShowInterstitial", {adUnitId, placement, customData});
}

void RecordingAdNetwork::LoadRewardedAd(const std::string& adUnitId) {
    Record("LoadRewardedAd", {adUnitId});
}

bool RecordingAdNetwork::IsRewardedAdReady(const std::string& adUnitId) const {
    Record("IsRewardedAdReady", {adUnitId});
    return rewardedReady_.contains(adUnitId);
}

void RecordingAdNetwork::ShowRewardedAd(const std::string& adUnitId, const std::string& placement,
                                        const std::string& customData) {
    Record("ShowRewardedAd", {adUnitId, placement, customData});
}

void RecordingAdNetwork::Record(std::string name, std::vector<std::string> args) const {
    calls_.push_back({std::move(name), std::move(args)});
}

}  // namespace gw
