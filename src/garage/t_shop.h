#pragma once
// The accessory shop window over the garage. A pick of a locked item leaves the pending
// purchase here (vehicle, item, kind); BuyItem pays for it from the wallet, unlocks and
// fits it, or plays the error clip and opens the offer window when coins are short.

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

    void ShowWindow(bool state);
    void BuyItem();

    // The three lists of a kind.
    std::vector<int>& PricesOf(ItemType type);
    Locks& LocksOf(ItemType type);
    PriceTexts& PriceTextsOf(ItemType type);

    void Start() override;
};

}  // namespace gw
