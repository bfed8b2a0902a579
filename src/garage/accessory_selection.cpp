/*
 * Runs one garage row of accessories on behalf of its kind. Start finds the shop and writes the
 * prices, while UpdateLocks and Select look up the machine's applier anew, since the shown machine
 * can change between calls. Select either saves an owned item or hands a locked one to the shop as
 * a pending purchase.
 */
#include "garage/accessory_selection.h"

#include <string>

#include "garage/garage_keys.h"
#include "levelplay/scene_refs.h"
#include "platform/core/engine.h"
#include "platform/log/log.h"
#include "platform/prefs/prefs.h"

namespace gw {

void AccessorySelection::Start() {
    tShop = engine().FindObjectOfType<T_Shop>();
    if (tShop) {
        const std::vector<int>& prices = tShop->PricesOf(kind());
        const T_Shop::PriceTexts& labels = tShop->PriceTextsOf(kind());
        // Stops at the shorter list: with five labels and four prices the fifth label keeps its
        // text.
        for (std::size_t i = 0; i < labels.size() && i < prices.size(); ++i) {
            SetText(labels[i], std::to_string(prices[i]));
        }
    }
    UpdateLocks();
}

void AccessorySelection::UpdateLocks() {
    AccessoryApplier* fitted = LookUpApplier();
    if (!fitted || !tShop) return;
    tShop->ShowItems(kind(), fitted->carID);
}

void AccessorySelection::Select(int id) {
    if (!tShop) return;
    const std::string_view word = ItemWord(kind());
    if (!InRange(id, tShop->PricesOf(kind()).size())) {
        Log::Warning(gameObject().path() + ": no " + std::string(word) + " " + std::to_string(id) +
                     " in the shop's list");
        return;
    }
    AccessoryApplier* fitted = LookUpApplier();
    if (!fitted) return;
    Prefs& prefs = engine().prefs();
    fitted->Fit(id);
    // For vehicle 2 and exhaust 1 the flag is read from "2Exhaust1" and the choice goes to
    // "2ExhaustID".
    if (IsYes(prefs, ItemKey(fitted->carID, word, id))) {
        prefs.SetInt(ChoiceKey(fitted->carID, word), id);
        tShop->ShowItems(kind(), fitted->carID);
        tShop->ShowWindow(false);
        return;
    }
    // Fitted for a look only: the saved choice stays until the item is bought.
    tShop->carID = fitted->carID;
    tShop->itemID = id;
    tShop->itemType = kind();
    // Opened last, so that vehicle, item and kind are already those of this purchase.
    tShop->ShowWindow(true);
}

}  // namespace gw
