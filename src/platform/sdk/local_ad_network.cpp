#include "platform/sdk/local_ad_network.h"

#include <algorithm>
#include <cmath>

#include "platform/log/log.h"

namespace gw {
namespace {

constexpr uint64_t kSeed = 0x6772646E77726B31ull;
// Sums of frame times fall a hair short of the exact delay; this keeps them on time.
constexpr double kTolerance = 1e-9;
constexpr const char* kNetworkName = "Local";

}  // namespace

LocalAdNetwork::LocalAdNetwork(double fill)
    : fill_(std::isnan(fill) ? 0.0 : std::clamp(fill, 0.0, 1.0)), randomState_(kSeed) {}

std::string LocalAdNetwork::showingLabel() const {
    if (!showing_) return {};
    std::string label = showing_->format == Format::Rewarded ? "Rewarded ad" : "Interstitial ad";
    if (!showing_->adUnitId.empty()) label += " (" + showing_->adUnitId + ")";
    return label;
}

void LocalAdNetwork::Initialize() {
    Log::Info("local ad network started, fill " + std::to_string(fill_));
}

void LocalAdNetwork::LoadInterstitial(const std::string& adUnitId) {
    Load(Format::Interstitial, adUnitId);
}

bool LocalAdNetwork::IsInterstitialReady(const std::string& adUnitId) const {
    return IsReady(Format::Interstitial, adUnitId);
}

void LocalAdNetwork::ShowInterstitial(const std::string& adUnitId, const std::string& placement,
                                      const std::string&) {
    Show(Format::Interstitial, adUnitId, placement);
}

void LocalAdNetwork::LoadRewardedAd(const std::string& adUnitId) {
    Load(Format::Rewarded, adUnitId);
}

bool LocalAdNetwork::IsRewardedAdReady(const std::string& adUnitId) const {
    return IsReady(Format::Rewarded, adUnitId);
}

void LocalAdNetwork::ShowRewardedAd(const std::string& adUnitId, const std::string& placement,
                                    const std::string&) {
    Show(Format::Rewarded, adUnitId, placement);
}

void LocalAdNetwork::Pump(double unscaledNow) {
    now_ = std::max(now_, unscaledNow);
    // Handlers run inside the actions and may schedule more; those due now run too.
    while (!due_.empty() && due_.begin()->first.first <= now_ + kTolerance) {
        std::function<void()> action = std::move(due_.begin()->second);
        due_.erase(due_.begin());
        action();
    }
}

void LocalAdNetwork::Load(Format format, const std::string& adUnitId) {
    // Drawn at the request, so the outcome depends only on the order of requests.
    const bool fills = DrawFill();
    At(now_ + kLoadSeconds, [this, format, adUnitId, fills] {
        FullScreenAdEvents& events = EventsOf(format);
        if (fills) {
            ready_.insert({format, adUnitId});
            events.loaded.Fire(adUnitId, InfoOf(format, adUnitId, ""));
        } else {
            events.loadFailed.Fire(adUnitId, AdErrorCode::NoFill);
        }
    });
}

bool LocalAdNetwork::IsReady(Format format, const std::string& adUnitId) const {
    return ready_.contains({format, adUnitId});
}

void LocalAdNetwork::Show(Format format, const std::string& adUnitId,
                          const std::string& placement) {
    if (showing_ || !IsReady(format, adUnitId)) return;
    ready_.erase({format, adUnitId});
    showing_ = Showing{format, adUnitId};
    const AdInfo info = InfoOf(format, adUnitId, placement);
    At(now_, [this, format, info] { EventsOf(format).displayed.Fire(info.adUnitId, info); });
    At(now_ + showSeconds_, [this, format, info] {
        showing_.reset();
        if (format == Format::Rewarded) {
            events_.rewardedReceivedReward.Fire(info.adUnitId, "reward", 1, info);
        }
        EventsOf(format).hidden.Fire(info.adUnitId, info);
    });
}

FullScreenAdEvents& LocalAdNetwork::EventsOf(Format format) {
    return format == Format::Rewarded ? events_.rewarded : events_.interstitial;
}

AdInfo LocalAdNetwork::InfoOf(Format format, const std::string& adUnitId,
                              const std::string& placement) const {
    const bool rewarded = format == Format::Rewarded;
    return AdInfo{adUnitId, kNetworkName, rewarded ? "REWARDED" : "INTER", placement,
                  rewarded ? 0.01 : 0.005};
}

void LocalAdNetwork::At(double when, std::function<void()> action) {
    due_.emplace(std::pair{when, sequence_++}, std::move(action));
}

bool LocalAdNetwork::DrawFill() {
    // splitmix64: small, fast and the same on every platform.
    randomState_ += 0x9E3779B97F4A7C15ull;
    uint64_t z = randomState_;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    const double unit = static_cast<double>(z >> 11) * 0x1.0p-53;  // [0, 1)
    return unit < fill_;
}

}  // namespace gw
