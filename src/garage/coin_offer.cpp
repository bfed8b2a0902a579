/*
 * Asks the ad manager for a rewarded ad and hands it a callback that pays the coins, through the
 * wallet while it exists and otherwise straight into the saved balance.
 */
#include "garage/coin_offer.h"

#include "levelplay/saved_game.h"
#include "levelplay/scene_refs.h"
#include "platform/core/engine.h"
#include "platform/core/registry.h"
#include "services/ads_manager.h"

namespace gw {

void CoinOffer::Start() {
    if (!tMoney) tMoney = engine().FindObjectOfType<T_Money>();
}

void CoinOffer::Watch() {
    AdsManager* ads = AdsManager::Instance();
    const Handle<T_Money> wallet = tMoney;
    const Handle<Text> status = statusText;
    Prefs* prefs = &engine().prefs();
    // Captures copies of the handles rather than this component, so it can still run after the
    // component is gone.
    auto reward = [wallet, status, prefs] {
        if (wallet) {
            wallet->bir();
        } else {
            AddToKey(*prefs, keys::kCoins, T_Money::kOfferCoins, 0);
        }
        SetText(status, "+" + std::to_string(T_Money::kOfferCoins) + " coins added!");
    };
    const bool shown = ads && ads->ShowCoinOffer(reward);
    SetText(statusText, shown ? "" : "No ad is ready yet. Try again in a moment.");
}

GW_REGISTER_COMPONENT(CoinOffer) {
    t.field("tMoney", &CoinOffer::tMoney).field("statusText", &CoinOffer::statusText);
    t.op("Watch", &CoinOffer::Watch);
}

}  // namespace gw
