#pragma once
// The accessory shop window over the garage. A pick of a locked item leaves the pending
// purchase here (vehicle, item, kind); the window names the item and its price; BuyItem
// pays for it from the wallet, unlocks and fits it, or plays the error clip and opens the
// offer window when coins are short. The item buttons show what is for sale: a locked
// item its lock and price, an owned one no price, the fitted one its mark instead.

#include <string>
#include <vector>

#include "garage/item_type.h"
#include "garage/t_money.h"
#include "platform/audio/audio_source.h"
#include "platform/core/component.h"
#include "platform/ui/text.h"

namespace gw {

class T_Shop : public Component {
  public:
    using Locks = std::vector<Handle<GameObject>>;
    using PriceTexts = std::vector<Handle<Text>>;
    using Names = std::vector<std::string>;

    Handle<GameObject> shopWindow;
    int carID = 0;
    int itemID = 0;
    ItemType itemType = ItemType::Ring;
    std::vector<int> hornPrice;
    Locks hornLocks;
    PriceTexts hornPriceTexts;
    Handle<AudioSource> boxSound;
    std::vector<int> ringPrice;
    Locks ringLocks;
    PriceTexts ringPriceTexts;
    std::vector<int> guardPrice;
    Locks guardLocks;
    PriceTexts guardPriceTexts;
    std::vector<int> roofPrice;
    Locks roofLocks;
    PriceTexts roofPriceTexts;
    std::vector<int> exhaustPrice;
    Locks exhaustLocks;
    PriceTexts exhaustPriceTexts;
    Handle<T_Money> tMoney;  // found in the scene at creation
    // The item names of each kind, as their buttons show them, for the window's text.
    Names hornNames;
    Names ringNames;
    Names guardNames;
    Names roofNames;
    Names exhaustNames;
    // In the window: the pending item, its kind and its price.
    Handle<Text> itemText;
    // On the fitted item's button, in place of its price.
    std::string fittedLabel = "FITTED";

    void ShowWindow(bool state);
    void BuyItem();

    // The three lists of a kind.
    std::vector<int>& PricesOf(ItemType type);
    Locks& LocksOf(ItemType type);
    PriceTexts& PriceTextsOf(ItemType type);
    Names& NamesOf(ItemType type);

    // The lock and the price label of every item of a kind as vehicle `car` owns them.
    void ShowItems(ItemType type, int car);

    void Start() override;
};

}  // namespace gw
