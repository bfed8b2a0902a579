/*
 * Simulates an ad network in process, with a queue of timed actions in place of a server. Requests
 * change state at once or queue an action through At, and Pump moves now_ forward and runs what
 * has come due, which is where events fire. Full-screen ads go from Load into ready_, then through
 * Show into showing_, which holds one ad across all formats. Banners live in banners_ and keep
 * reloading themselves. Fill outcomes come from a seeded generator, so the same requests in the
 * same order give the same results.
 */
#include "platform/sdk/local_ad_network.h"

#include <algorithm>
#include <cmath>

#include "platform/log/log.h"

namespace gw {
namespace {

// A fixed starting state for DrawFill, so its sequence repeats from run to run.
constexpr uint64_t kSeed = 0x6772646E77726B31ull;
// Sums of frame times fall a hair short of the exact delay; this keeps them on time.
constexpr double kTolerance = 1e-9;

}  // namespace

struct LocalAdNetwork::FormatLook {
    const char* format;
    const char* label;
    double revenue;  // US dollars an impression
};

// The looks are static, so the returned reference stays valid after the call.
const LocalAdNetwork::FormatLook& LocalAdNetwork::LookOf(Format format) {
    static constexpr FormatLook kInterstitial{"INTER", "Interstitial ad", 0.005};
    static constexpr FormatLook kRewarded{"REWARDED", "Rewarded ad", 0.01};
    static constexpr FormatLook kAppOpen{"APPOPEN", "App-open ad", 0.004};
    static constexpr FormatLook kBanner{"BANNER", "Banner", 0.0005};
    switch (format) {
        case Format::Rewarded:
            return kRewarded;
        case Format::AppOpen:
            return kAppOpen;
        case Format::Banner:
            return kBanner;
        default:
            return kInterstitial;
    }
}

LocalAdNetwork::LocalAdNetwork(double fill) : LocalAdNetwork(LocalAdSettings{.fill = fill}) {}

LocalAdNetwork::LocalAdNetwork(const LocalAdSettings& settings)
    : settings_(settings), randomState_(kSeed) {
    // clamp would let a NaN through, so it is caught first and means no fills; 1.7 becomes 1.
    settings_.fill = std::isnan(settings.fill) ? 0.0 : std::clamp(settings.fill, 0.0, 1.0);
    // With the floor as first argument, std::max also answers a NaN with the floor.
    settings_.bannerRefreshSeconds =
        std::max(kShortestBannerRefresh, settings.bannerRefreshSeconds);
}

std::string LocalAdNetwork::showingLabel() const {
    if (!showing_) return {};
    std::string label = LookOf(showing_->format).label;
    if (!showing_->adUnitId.empty()) label += " (" + showing_->adUnitId + ")";
    return label;
}

double LocalAdNetwork::showingSecondsLeft() const {
    return showing_ ? std::max(0.0, showing_->closesAt - now_) : 0.0;
}

// Reports the first match in the order of banners_, even if several banners are shown.
std::optional<LocalAdNetwork::BannerView> LocalAdNetwork::visibleBanner() const {
    for (const auto& [unit, banner] : banners_) {
        if (banner.shown && banner.hasAd) {
            return BannerView{std::string(LookOf(Format::Banner).label) + " (" + unit + ")",
                              banner.position, banner.background};
        }
    }
    return std::nullopt;
}

void LocalAdNetwork::Initialize() {
    Log::Info("Local ad network started, fill " + std::to_string(settings_.fill) +
              ", failed loads report " + AdErrorCodeName(settings_.error));
    // Queued rather than fired here, so handlers do not run inside the caller's Initialize.
    At(now_, [this] { events_.sdkInitialized.Fire(AdSdkConfiguration{"local"}); });
}

void LocalAdNetwork::CreateBanner(const std::string& adUnitId, BannerPosition position) {
    if (banners_.contains(adUnitId)) return;  // one banner a unit; it refreshes by itself
    banners_[adUnitId] = Banner{position};
    LoadBanner(adUnitId);
}

void LocalAdNetwork::SetBannerBackgroundColor(const std::string& adUnitId, Color color) {
    if (auto found = banners_.find(adUnitId); found != banners_.end()) {
        found->second.background = color;
    }
}

void LocalAdNetwork::ShowBanner(const std::string& adUnitId) {
    auto found = banners_.find(adUnitId);
    // A repeated show returns early and queues no second payment.
    if (found == banners_.end() || found->second.shown) return;
    found->second.shown = true;
    // With no ad yet nothing is queued; LoadBanner's action pays once one arrives.
    if (found->second.hasAd) At(now_, [this, adUnitId] { PayBannerImpression(adUnitId); });
}

void LocalAdNetwork::HideBanner(const std::string& adUnitId) {
    if (auto found = banners_.find(adUnitId); found != banners_.end()) {
        found->second.shown = false;
        found->second.paid = false;  // shown again, it is seen again
    }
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

void LocalAdNetwork::LoadAppOpenAd(const std::string& adUnitId) {
    Load(Format::AppOpen, adUnitId);
}

bool LocalAdNetwork::IsAppOpenAdReady(const std::string& adUnitId) const {
    return IsReady(Format::AppOpen, adUnitId);
}

void LocalAdNetwork::ShowAppOpenAd(const std::string& adUnitId, const std::string& placement,
                                   const std::string&) {
    Show(Format::AppOpen, adUnitId, placement);
}

std::optional<AdInfo> LocalAdNetwork::GetAdInfo(const std::string& adUnitId) const {
    auto found = latest_.find(adUnitId);
    if (found == latest_.end()) return std::nullopt;
    return found->second;
}

// Runs the due actions in time order. In a Pump(5), an action due at 1 that schedules another 1
// second later has that one run at 2 within the same call.
void LocalAdNetwork::Pump(double unscaledNow) {
    // A clock that steps back counts as standing still, so now_ never decreases.
    const double until = std::max(now_, unscaledNow);
    // Handlers run inside the actions and may schedule more; those due by then run too.
    // Each action runs at its own due time, so what it schedules does not depend on how
    // far apart the pumps are.
    while (!due_.empty() && due_.begin()->first.first <= until + kTolerance) {
        now_ = std::max(now_, due_.begin()->first.first);
        // Moved out and erased before the call, so the action may add to due_ and a nested Pump
        // cannot run it twice.
        std::function<void()> action = std::move(due_.begin()->second);
        due_.erase(due_.begin());
        action();
    }
    now_ = std::max(now_, until);
}

// The key in ready_ pairs format and unit, so one unit id can be ready in one format and not in
// another.
void LocalAdNetwork::Load(Format format, const std::string& adUnitId) {
    // Drawn at the request, so the outcome depends only on the order of requests.
    const bool fills = DrawFill();
    At(now_ + settings_.loadSeconds, [this, format, adUnitId, fills] {
        FullScreenAdEvents& events = EventsOf(format);
        if (fills) {
            // Marked ready before loaded fires, so a handler may show the ad straight away.
            ready_.insert({format, adUnitId});
            const AdInfo info = InfoOf(format, adUnitId, "");
            latest_[adUnitId] = info;
            events.loaded.Fire(adUnitId, info);
        } else {
            events.loadFailed.Fire(adUnitId, settings_.error);
        }
    });
}

// Each load queues the next, filled or not, so the cycle is load time plus refresh: with 1 and 30
// seconds, requests fall at 0, 31 and 62.
void LocalAdNetwork::LoadBanner(const std::string& adUnitId) {
    const bool fills = DrawFill();
    At(now_ + settings_.loadSeconds, [this, adUnitId, fills] {
        // A failed refresh keeps the ad already there.
        if (fills) {
            Banner& banner = banners_[adUnitId];
            banner.hasAd = true;
            banner.paid = false;
            const AdInfo info = InfoOf(Format::Banner, adUnitId, "");
            latest_[adUnitId] = info;
            events_.banner.loaded.Fire(adUnitId, info);
            // Looked up again because a loaded handler may have shown or hidden the banner.
            if (banners_[adUnitId].shown) PayBannerImpression(adUnitId);
        } else {
            events_.banner.loadFailed.Fire(adUnitId, settings_.error);
        }
        At(now_ + settings_.bannerRefreshSeconds, [this, adUnitId] { LoadBanner(adUnitId); });
    });
}

// Pays once for each ad and showing. Show, hide and show again before a Pump queue two calls; the
// first sets paid and the second returns.
void LocalAdNetwork::PayBannerImpression(const std::string& adUnitId) {
    Banner& banner = banners_[adUnitId];
    if (!banner.shown || !banner.hasAd || banner.paid) return;
    banner.paid = true;
    // paid is set before the handlers run, so a nested call cannot pay twice.
    events_.banner.revenuePaid.Fire(adUnitId, latest_[adUnitId]);
}

bool LocalAdNetwork::IsReady(Format format, const std::string& adUnitId) const {
    return ready_.contains({format, adUnitId});
}

// State changes at once while events wait for Pump, so a second Show in the same frame already
// finds showing_ set and fails.
void LocalAdNetwork::Show(Format format, const std::string& adUnitId,
                          const std::string& placement) {
    const AdInfo info = InfoOf(format, adUnitId, placement);
    if (showing_ || !IsReady(format, adUnitId)) {
        // When both reasons hold, AlreadyShowing is the one reported.
        const AdErrorCode error = showing_ ? AdErrorCode::AlreadyShowing : AdErrorCode::AdNotReady;
        At(now_, [this, format, info, error] {
            EventsOf(format).displayFailed.Fire(info.adUnitId, error, info);
        });
        return;
    }
    // Showing uses the ad up; the unit needs another load before its next show.
    ready_.erase({format, adUnitId});
    showing_ = Showing{format, adUnitId, now_ + settings_.showSeconds};
    latest_[adUnitId] = info;
    At(now_, [this, format, info] {
        EventsOf(format).displayed.Fire(info.adUnitId, info);
        EventsOf(format).revenuePaid.Fire(info.adUnitId, info);
    });
    // Queued after the displayed action, so even with a show time of 0 the sequence number keeps
    // hidden last.
    At(now_ + settings_.showSeconds, [this, format, info] {
        // Cleared before the handlers run, so they may show another ad at once.
        showing_.reset();
        if (format == Format::Rewarded) {
            events_.rewardedReceivedReward.Fire(info.adUnitId, "reward", 1, info);
        }
        EventsOf(format).hidden.Fire(info.adUnitId, info);
    });
}

FullScreenAdEvents& LocalAdNetwork::EventsOf(Format format) {
    switch (format) {
        case Format::Rewarded:
            return events_.rewarded;
        case Format::AppOpen:
            return events_.appOpen;
        default:
            return events_.interstitial;
    }
}

AdInfo LocalAdNetwork::InfoOf(Format format, const std::string& adUnitId,
                              const std::string& placement) const {
    const FormatLook& look = LookOf(format);
    return AdInfo{adUnitId, kNetworkName, look.format, placement, look.revenue, "estimated"};
}

// The sequence number orders actions due at the same moment by when they were queued. Since now_
// moves only in Pump, delays count from the latest pumped time: after Pump(4), a delay of 1 comes
// due at 5.
void LocalAdNetwork::At(double when, std::function<void()> action) {
    due_.emplace(std::pair{when, sequence_++}, std::move(action));
}

// Each call advances the state, banner refreshes included, so one extra request shifts the
// outcomes of those after it.
bool LocalAdNetwork::DrawFill() {
    // splitmix64: small, fast and the same on every platform.
    randomState_ += 0x9E3779B97F4A7C15ull;
    uint64_t z = randomState_;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    // The top 53 bits fill a double's precision exactly. The result stays below 1, so a fill of 1
    // always succeeds and a fill of 0 never does.
    const double unit = static_cast<double>(z >> 11) * 0x1.0p-53;  // [0, 1)
    return unit < settings_.fill;
}

}  // namespace gw
