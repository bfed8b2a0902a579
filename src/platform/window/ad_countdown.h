#pragma once
// What the window shows while the local ad network has a full-screen ad on screen: the
// ad's label and the whole seconds until it closes.

#include <optional>
#include <string>

namespace gw {

class LocalAdNetwork;

struct AdCard {
    std::string label;
    int secondsLeft = 0;
};

// Follows the network's full-screen ads on the clock it is pumped with (the engine's
// unscaled time). The network does not say how long an ad stays, so the count runs from
// its standard showing time.
class AdCountdown {
  public:
    // The card to show now; empty without a network or while no full-screen ad shows.
    std::optional<AdCard> Update(const LocalAdNetwork* network, double unscaledNow);

  private:
    std::optional<double> shownAt_;
    std::string label_;
};

}  // namespace gw
