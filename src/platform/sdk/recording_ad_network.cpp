/*
 * Stores each SDK call as a name with text arguments and answers queries from sets and a map that
 * the test fills. The two sides are independent: loading or showing an ad changes no readiness,
 * and setting readiness records no call. Every override goes through Record, so the list holds
 * calls in the order they were made.
 */
#include "platform/sdk/recording_ad_network.h"

#include <algorithm>

namespace gw {
namespace {

// Safe to repeat: adding a present key or erasing an absent one changes nothing.
void SetMember(std::set<std::string>& set, const std::string& key, bool member) {
    if (member) {
        set.insert(key);
    } else {
        set.erase(key);
    }
}

}  // namespace

int RecordingAdNetwork::CountCalls(std::string_view name) const {
    // Matches the whole name, case included, among the calls since the last ClearCalls.
    return static_cast<int>(std::count_if(calls_.begin(), calls_.end(),
                                          [name](const AdCall& c) { return c.name == name; }));
}

void RecordingAdNetwork::SetInterstitialReady(const std::string& adUnitId, bool ready) {
    SetMember(interstitialReady_, adUnitId, ready);
}

void RecordingAdNetwork::SetRewardedAdReady(const std::string& adUnitId, bool ready) {
    SetMember(rewardedReady_, adUnitId, ready);
}

void RecordingAdNetwork::SetAppOpenAdReady(const std::string& adUnitId, bool ready) {
    SetMember(appOpenReady_, adUnitId, ready);
}

// Passing nullopt removes the record, so GetAdInfo answers nullopt for that unit again.
void RecordingAdNetwork::SetAdInfo(const std::string& adUnitId, std::optional<AdInfo> info) {
    if (info) {
        infos_[adUnitId] = *info;
    } else {
        infos_.erase(adUnitId);
    }
}

void RecordingAdNetwork::SetSdkKey(const std::string& key) {
    Record("SetSdkKey", {key});
}

void RecordingAdNetwork::Initialize() {
    Record("Initialize", {});
}

void RecordingAdNetwork::CreateBanner(const std::string& adUnitId, BannerPosition position) {
    // The position is recorded as text; a value other than TopCenter becomes "BottomCenter".
    Record("CreateBanner",
           {adUnitId, position == BannerPosition::TopCenter ? "TopCenter" : "BottomCenter"});
}

void RecordingAdNetwork::SetBannerExtraParameter(const std::string& adUnitId,
                                                 const std::string& name,
                                                 const std::string& value) {
    Record("SetBannerExtraParameter", {adUnitId, name, value});
}

void RecordingAdNetwork::SetBannerBackgroundColor(const std::string& adUnitId, Color color) {
    // Keeps the first four characters, cutting rather than rounding: 0.5 gives "0.50" and 0.999
    // gives "0.99". A test must expect these strings, not the floats.
    auto text = [](float v) { return std::to_string(v).substr(0, 4); };  // "0.00"
    Record("SetBannerBackgroundColor",
           {adUnitId, text(color.r), text(color.g), text(color.b), text(color.a)});
}

void RecordingAdNetwork::ShowBanner(const std::string& adUnitId) {
    Record("ShowBanner", {adUnitId});
}

void RecordingAdNetwork::HideBanner(const std::string& adUnitId) {
    Record("HideBanner", {adUnitId});
}

void RecordingAdNetwork::LoadInterstitial(const std::string& adUnitId) {
    Record("LoadInterstitial", {adUnitId});
}

bool RecordingAdNetwork::IsInterstitialReady(const std::string& adUnitId) const {
    // The query itself lands in the call list, so a test that compares the whole list must include
    // it. A unit never set answers false.
    Record("IsInterstitialReady", {adUnitId});
    return interstitialReady_.contains(adUnitId);
}

void RecordingAdNetwork::ShowInterstitial(const std::string& adUnitId, const std::string& placement,
                                          const std::string& customData) {
    // Readiness is neither required nor used up: a unit set ready still answers true after a show,
    // until the test sets it false.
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

void RecordingAdNetwork::LoadAppOpenAd(const std::string& adUnitId) {
    Record("LoadAppOpenAd", {adUnitId});
}

bool RecordingAdNetwork::IsAppOpenAdReady(const std::string& adUnitId) const {
    Record("IsAppOpenAdReady", {adUnitId});
    return appOpenReady_.contains(adUnitId);
}

void RecordingAdNetwork::ShowAppOpenAd(const std::string& adUnitId, const std::string& placement,
                                       const std::string& customData) {
    Record("ShowAppOpenAd", {adUnitId, placement, customData});
}

std::optional<AdInfo> RecordingAdNetwork::GetAdInfo(const std::string& adUnitId) const {
    // Recorded before the lookup, so a query that finds no record still counts as a call.
    Record("GetAdInfo", {adUnitId});
    auto found = infos_.find(adUnitId);
    if (found == infos_.end()) return std::nullopt;
    return found->second;
}

// Const so that the const queries can call it; calls_ is mutable for the same reason. Arguments
// keep the order of the call, such as ad unit, placement, custom data for a show.
void RecordingAdNetwork::Record(std::string name, std::vector<std::string> args) const {
    calls_.push_back({std::move(name), std::move(args)});
}

}  // namespace gw
