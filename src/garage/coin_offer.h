#pragma once
// The coin shop's offer: a rewarded ad through the shared ad manager, whose reward adds the
// wallet's offer coins (T_Money::bir). A reward that comes after the shop is gone still
// reaches the saved balance. The status label says what happened.

#include "garage/t_money.h"
#include "platform/core/component.h"
#include "platform/ui/text.h"

namespace gw {

class CoinOffer : public Component {
  public:
    Handle<T_Money> tMoney;  // found in the scene at creation
    Handle<Text> statusText;

    void Watch();

    void Start() override;
};

}  // namespace gw
