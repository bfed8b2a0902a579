/*
 * Ends a subscription by emptying cancel_ before calling it, so a callback runs once even if
 * Cancel is re-entered.
 */
#include "platform/sdk/ad_event.h"

namespace gw {

AdSubscription& AdSubscription::operator=(AdSubscription&& other) noexcept {
    if (this != &other) {
        Cancel();
        cancel_ = std::exchange(other.cancel_, {});
    }
    return *this;
}

void AdSubscription::Cancel() {
    if (auto cancel = std::exchange(cancel_, {})) cancel();
}

}  // namespace gw
