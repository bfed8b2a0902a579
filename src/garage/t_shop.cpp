/*
 * Sells accessories for the garage's vehicles, with ownership read from the saved preferences each
 * time and not cached here. A purchase rests on carID, itemID and itemType, which no method here
 * sets: ShowWindow(true) describes that item and BuyItem acts on the same three fields, so they
 * must be in place before either runs. The lookups by kind turn an item type into its lists.
 * ShowItems rebuilds a row's locks and labels from the saved keys, so it must run after any change
 * to them.
 */
#include "garage/t_shop.h"

#include <string>

#include "garage/garage_keys.h"
#include "levelplay/saved_game.h"
#include "levelplay/scene_refs.h"
#include "platform/core/engine.h"
#include "platform/core/registry.h"
#include "platform/log/log.h"
#include "platform/prefs/prefs.h"

namespace gw {

// The search result replaces whatever the registered tMoney field held. BuyItem tests it, so
// without a wallet the window can still describe an item but sells nothing.
void T_Shop::Start() {
    tMoney = engine().FindObjectOfType<T_Money>();
}

// The text is rebuilt at each opening, before the window appears; closing leaves it alone. Missing
// parts drop out: with name "Alloy", label "Ring" and price 500 it reads "Alloy Ring: 500 $",
// without a name "Ring: 500 $", without a price "Alloy Ring".
void T_Shop::ShowWindow(bool state) {
    if (state) {
        const std::optional<int> price = PriceAt(PricesOf(itemType), itemID);
        const Names& names = NamesOf(itemType);
        const std::string name = InRange(itemID, names.size()) ? names[itemID] + " " : "";
        SetText(itemText, name + std::string(ItemLabel(itemType)) +
                              (price ? ": " + std::to_string(*price) + " $" : ""));
    }
    SetActive(shopWindow, state);
}

// The price list decides how many items there are; the lock and label lists may be shorter and are
// checked separately. Ownership is tested before the choice, so a chosen item that is not owned
// still shows its price. With items 1 and 2 owned, 2 chosen and item 3 priced 800, the labels read
// "", fittedLabel and "800".
void T_Shop::ShowItems(ItemType type, int car) {
    const Prefs& prefs = engine().prefs();
    const std::string_view word = ItemWord(type);
    const std::vector<int>& prices = PricesOf(type);
    const Locks& locks = LocksOf(type);
    const PriceTexts& labels = PriceTextsOf(type);
    const int chosen = prefs.GetInt(ChoiceKey(car, word));
    for (std::size_t i = 0; i < prices.size(); ++i) {
        const int item = static_cast<int>(i);
        const bool owned = IsYes(prefs, ItemKey(car, word, item));
        if (i < locks.size()) SetActive(locks[i], !owned);
        if (i >= labels.size()) continue;
        SetText(labels[i], !owned ? std::to_string(prices[i]) : item == chosen ? fittedLabel : "");
    }
}

// Returns the component's own list, not a copy. Exhaust leaves the switch for the final return, so
// every path returns a list; the three lookups below follow the same pattern, and a new kind needs
// a case in all four.
std::vector<int>& T_Shop::PricesOf(ItemType type) {
    switch (type) {
        case ItemType::Ring:
            return ringPrice;
        case ItemType::Horn:
            return hornPrice;
        case ItemType::Guard:
            return guardPrice;
        case ItemType::Roof:
            return roofPrice;
        case ItemType::Exhaust:
            break;
    }
    return exhaustPrice;
}

T_Shop::Locks& T_Shop::LocksOf(ItemType type) {
    switch (type) {
        case ItemType::Ring:
            return ringLocks;
        case ItemType::Horn:
            return hornLocks;
        case ItemType::Guard:
            return guardLocks;
        case ItemType::Roof:
            return roofLocks;
        case ItemType::Exhaust:
            break;
    }
    return exhaustLocks;
}

T_Shop::Names& T_Shop::NamesOf(ItemType type) {
    switch (type) {
        case ItemType::Ring:
            return ringNames;
        case ItemType::Horn:
            return hornNames;
        case ItemType::Guard:
            return guardNames;
        case ItemType::Roof:
            return roofNames;
        case ItemType::Exhaust:
            break;
    }
    return exhaustNames;
}

T_Shop::PriceTexts& T_Shop::PriceTextsOf(ItemType type) {
    switch (type) {
        case ItemType::Ring:
            return ringPriceTexts;
        case ItemType::Horn:
            return hornPriceTexts;
        case ItemType::Guard:
            return guardPriceTexts;
        case ItemType::Roof:
            return roofPriceTexts;
        case ItemType::Exhaust:
            break;
    }
    return exhaustPriceTexts;
}

// Ends in one of three ways: a warning, a sale or the offer window. A balance equal to the price
// is enough: 500 coins against a price of 500 leaves 0, which passes, while 499 leaves -1 and
// opens the offer.
void T_Shop::BuyItem() {
    const std::string_view word = ItemWord(itemType);
    const std::optional<int> price = PriceAt(PricesOf(itemType), itemID);
    // The balance after paying is summed as the wallet sums, saturating: a damaged store may
    // hold a balance as low as INT_MIN.
    if (!price || !tMoney) {
        Log::Warning("T_Shop: no " + std::string(word) + " " + std::to_string(itemID) +
                     (tMoney ? " on sale" : " can be bought without a wallet"));
    } else if (SaturatingAdd(tMoney->totalMoney, -*price) >= 0) {
        // Pay expects a price already checked against the balance, so it belongs only in this
        // branch.
        tMoney->Pay(*price);
        Prefs& prefs = engine().prefs();
        // Two keys are written: one makes the item owned, the other makes it the vehicle's chosen
        // item, so a bought accessory is also the fitted one.
        prefs.SetInt(ItemKey(carID, word, itemID), kYes);
        prefs.SetInt(ChoiceKey(carID, word), itemID);
        // Reads both keys back, so it has to follow the writes above; run earlier, it would leave
        // the lock and price on the new item.
        ShowItems(itemType, carID);
        tMoney->PlayAudio(0);
        if (boxSound) boxSound->Play();
    } else {
        tMoney->PlayAudio(1);
        SetActive(tMoney->showOfferWindow, true);
    }
    // Reached on every outcome, so a refused purchase closes the window too.
    SetActive(shopWindow, false);
}

GW_REGISTER_COMPONENT(T_Shop) {
    t.field("shopWindow", &T_Shop::shopWindow)
        .field("carID", &T_Shop::carID)
        .field("itemID", &T_Shop::itemID)
        .field("itemType", &T_Shop::itemType)
        .field("hornPrice", &T_Shop::hornPrice)
        .field("hornLocks", &T_Shop::hornLocks)
        .field("hornPriceTexts", &T_Shop::hornPriceTexts)
        .field("boxSound", &T_Shop::boxSound)
        .field("ringPrice", &T_Shop::ringPrice)
        .field("ringLocks", &T_Shop::ringLocks)
        .field("ringPriceTexts", &T_Shop::ringPriceTexts)
        .field("guardPrice", &T_Shop::guardPrice)
        .field("guardLocks", &T_Shop::guardLocks)
        .field("guardPriceTexts", &T_Shop::guardPriceTexts)
        .field("roofPrice", &T_Shop::roofPrice)
        .field("roofLocks", &T_Shop::roofLocks)
        .field("roofPriceTexts", &T_Shop::roofPriceTexts)
        .field("exhaustPrice", &T_Shop::exhaustPrice)
        .field("exhaustLocks", &T_Shop::exhaustLocks)
        .field("exhaustPriceTexts", &T_Shop::exhaustPriceTexts)
        .field("tMoney", &T_Shop::tMoney)
        .field("hornNames", &T_Shop::hornNames)
        .field("ringNames", &T_Shop::ringNames)
        .field("guardNames", &T_Shop::guardNames)
        .field("roofNames", &T_Shop::roofNames)
        .field("exhaustNames", &T_Shop::exhaustNames)
        .field("itemText", &T_Shop::itemText)
        .field("fittedLabel", &T_Shop::fittedLabel);
    t.op("ShowWindow", &T_Shop::ShowWindow).op("BuyItem", &T_Shop::BuyItem);
}

}  // namespace gw
