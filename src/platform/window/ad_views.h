#pragma once
// What the window draws of the local ad network: the card over a full-screen ad (its label
// and the whole seconds until it closes) and the banner strip.

#include <optional>
#include <string>

#include <glm/vec2.hpp>

#include "platform/core/color.h"
#include "platform/sdk/ad_mediation.h"
#include "platform/ui/rect.h"

namespace gw {

class LocalAdNetwork;

struct AdCard {
    std::string label;
    int secondsLeft = 0;
};

struct AdBanner {
    std::string label;
    Rect rect;  // pixels, origin bottom-left as the UI's rectangles
    Color background;
};

// A banner is 320 by 50 points, a point being an 800th of the width or a 360th of the
// height, whichever is smaller: a phone's banner on a phone-sized screen, never wider than
// two fifths of the window, so it fits between the corner controls of any screen shape.
inline constexpr glm::vec2 kBannerPoints{320.0f, 50.0f};
Rect BannerRect(glm::ivec2 screen, BannerPosition position);

// The card to show now; empty without a network or while no full-screen ad shows.
std::optional<AdCard> AdCardOf(const LocalAdNetwork* network);
// The banner to draw now; empty without a network or while no banner with an ad is shown.
std::optional<AdBanner> AdBannerOf(const LocalAdNetwork* network, glm::ivec2 screen);

}  // namespace gw
