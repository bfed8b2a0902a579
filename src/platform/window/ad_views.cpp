/*
 * Reads the local ad network's current state into plain values to draw, keeping nothing between
 * calls.
 */
#include "platform/window/ad_views.h"

#include <algorithm>
#include <cmath>

#include "platform/sdk/local_ad_network.h"

namespace gw {

Rect BannerRect(glm::ivec2 screen, BannerPosition position) {
    // On a 1600 by 900 screen this is min(2, 2.5) = 2, so the banner is 640 by 100 pixels with its
    // left edge at 480.
    const float point = std::min(screen.x / 800.0f, screen.y / 360.0f);
    const glm::vec2 size = kBannerPoints * point;
    const float left = (screen.x - size.x) * 0.5f;
    const float bottom = position == BannerPosition::TopCenter ? screen.y - size.y : 0.0f;
    return Rect{{left, bottom}, {left + size.x, bottom + size.y}};
}

std::optional<AdCard> AdCardOf(const LocalAdNetwork* network) {
    if (!network || !network->showingFullScreenAd()) return std::nullopt;
    // Rounded up, so "0" never shows while the ad is up.
    const double left = std::ceil(network->showingSecondsLeft() - 1e-9);
    // Taking off 1e-9 keeps rounding noise from adding a second: 3.0000000001 left shows 3, as
    // does 2.2.
    return AdCard{network->showingLabel(), static_cast<int>(std::max(0.0, left))};
}

std::optional<AdBanner> AdBannerOf(const LocalAdNetwork* network, glm::ivec2 screen) {
    if (!network) return std::nullopt;
    const auto banner = network->visibleBanner();
    if (!banner) return std::nullopt;
    return AdBanner{banner->label, BannerRect(screen, banner->position), banner->background};
}

}  // namespace gw
