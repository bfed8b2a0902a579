#include "platform/window/ad_countdown.h"

#include <algorithm>
#include <cmath>

#include "platform/sdk/local_ad_network.h"

namespace gw {

std::optional<AdCard> AdCountdown::Update(const LocalAdNetwork* network, double unscaledNow) {
    if (!network || !network->showingFullScreenAd()) {
        shownAt_.reset();
        return std::nullopt;
    }
    // An ad that follows another in the same frame starts its own count.
    std::string label = network->showingLabel();
    if (!shownAt_ || label != label_) {
        shownAt_ = unscaledNow;
        label_ = std::move(label);
    }
    const double left = LocalAdNetwork::kDefaultShowSeconds - (unscaledNow - *shownAt_);
    return AdCard{label_, static_cast<int>(std::max(0.0, std::ceil(left - 1e-9)))};
}

}  // namespace gw
