// Accessories: the rows' locks after the first start, the preview of a locked item, buying
// in the shop window (exactly the price, too little), the ring sets' own fitting, and the
// appliers of a machine created later showing only what was saved.

#include <climits>

#include <gtest/gtest.h>

#include "garage/t_rings.h"
#include "garage/t_shop.h"
#include "garage_world.h"
#include "menus/first_run.h"

namespace gw::test {
namespace {

// Drives the accessory rows and the shop by their registered operation names over this small
// garage scene, then reads the result from the stored keys, the lock objects and the parts shown
// on the machine. Picking an item either fits it, when owned, or leaves it pending in the shop
// window for a purchase to complete. Stored keys begin with the vehicle number, here 2:
// "2ExhaustID" holds the fitted exhaust, and "2Exhaust2" is 3 once exhaust 2 is owned. The balance
// under "Coins" is what a purchase spends.
constexpr const char* kGarage = R"([
  {"name": "Wallet", "components": [{"type": "AudioSource"},
    {"type": "T_Money", "fields": {"totalMoneyKey": "Coins", "totalMoneyText": "Coins",
     "showOfferWindow": "Offer", "buyClip": "clip:success", "errorClip": "clip:error"}}]},
  {"name": "Coins", "components": [{"type": "Text"}]},
  {"name": "Offer", "active": false},
  {"name": "ShopWindow", "active": false, "children": [
    {"name": "Item", "components": [{"type": "Text"}]}]},
  {"name": "Shop", "components": [{"type": "T_Shop", "fields": {"shopWindow": "ShopWindow",
    "exhaustPrice": [0, 300, 500], "exhaustLocks": ["Locks/E0", "Locks/E1", "Locks/E2"],
    "exhaustPriceTexts": ["Prices/E0", "Prices/E1", "Prices/E2"],
    "ringPrice": [0, 200], "ringLocks": ["Locks/R0", "Locks/R1"],
    "exhaustNames": ["STOCK", "CHROME", "TWIN"], "itemText": "ShopWindow/Item"}}]},
  {"name": "Locks", "children": [{"name": "E0"}, {"name": "E1"}, {"name": "E2"},
    {"name": "R0"}, {"name": "R1"}]},
  {"name": "Prices", "children": [{"name": "E0", "components": [{"type": "Text"}]},
    {"name": "E1", "components": [{"type": "Text"}]}, {"name": "E2", "components": [{"type": "Text"}]}]},
  {"name": "Rows", "components": [{"type": "T_ExhaustSelection"}, {"type": "T_RingSelection"}]},
  {"prefab": "machine2", "name": "Machine"}])";

class AccessoryTest : public ::testing::Test {
  protected:
    // The store is filled before the scene loads, so the components start from these values. The
    // coins are set after the first-run state, which is given a starting balance of its own, so
    // that the test's number is the one that stands.
    void Open(int coins, bool firstRunDone = true) {
        if (firstRunDone) WriteFirstRunState(garage.prefs, kDefaultStartingCoins);
        garage.prefs.SetInt("Coins", coins);
        garage.Load(kGarage);
    }
    void PickExhaust(int id) { garage.Call("Rows", "T_ExhaustSelection", "SelectExhaust", id); }
    void Buy() { garage.Call("Shop", "T_Shop", "BuyItem"); }
    // Reads the part's own active switch, which is what the appliers set, and not whether its
    // parents are active too.
    bool Shown(const std::string& part) { return garage.Active("Machine/" + part); }

    GarageWorld garage;
};

TEST_F(AccessoryTest, AfterTheFirstStartItemZeroIsFittedAndOwnedAndTheRestLocked) {
    Open(1400);
    EXPECT_TRUE(Shown("Exhaust0"));
    EXPECT_FALSE(Shown("Exhaust1"));
    EXPECT_FALSE(garage.Active("Locks/E0"));
    EXPECT_TRUE(garage.Active("Locks/E1"));
    EXPECT_TRUE(garage.Active("Locks/E2"));
    EXPECT_EQ(garage.TextOf("Prices/E2"), "500");
    EXPECT_TRUE(Shown("RingA0") && Shown("RingB0"));
    EXPECT_FALSE(garage.Active("Locks/R0"));
}

// A price shows only on what is for sale; the fitted item says so instead, and the shop
// window names what it sells and for how much.
TEST_F(AccessoryTest, PricesShowOnlyForSaleTheFittedItemIsMarkedAndTheWindowNamesThePart) {
    Open(1400);
    EXPECT_EQ(garage.TextOf("Prices/E0"), "FITTED");
    EXPECT_EQ(garage.TextOf("Prices/E1"), "300");
    PickExhaust(1);
    // The name and the price come from two lists at the same index: entry 1 is "CHROME" and 300.
    EXPECT_EQ(garage.TextOf("ShopWindow/Item"), "CHROME exhaust: 300 $");
    Buy();
    EXPECT_EQ(garage.TextOf("Prices/E0"), "") << "owned, not fitted";
    EXPECT_EQ(garage.TextOf("Prices/E1"), "FITTED");
    EXPECT_EQ(garage.TextOf("Prices/E2"), "500");
    // Exhaust 0 is owned already, so the pick alone fits it and the two labels change places
    // without a purchase.
    PickExhaust(0);
    EXPECT_EQ(garage.TextOf("Prices/E0"), "FITTED");
    EXPECT_EQ(garage.TextOf("Prices/E1"), "");
}

TEST_F(AccessoryTest, WithoutTheFirstStartItemZeroIsFittedButLockedAndOpensTheShop) {
    Open(1400, /*firstRunDone=*/false);
    EXPECT_TRUE(Shown("Exhaust0"));
    // Being fitted and being owned are separate facts. Without the first-run state nothing marks
    // item 0 as owned, so it stays locked even though its price is 0 and the machine shows it.
    EXPECT_TRUE(garage.Active("Locks/E0"));
    PickExhaust(0);
    EXPECT_TRUE(garage.Active("ShopWindow"));
}

TEST_F(AccessoryTest, ALockedPickIsAPreviewThatIsNeverSaved) {
    Open(1400);
    PickExhaust(2);
    EXPECT_TRUE(Shown("Exhaust2"));
    EXPECT_FALSE(Shown("Exhaust0"));
    EXPECT_TRUE(garage.Active("ShopWindow"));
    garage.Call("Shop", "T_Shop", "ShowWindow", false);
    EXPECT_TRUE(Shown("Exhaust2")) << "the preview stays on the garage machine";
    // Only the shown parts changed. The saved number still names exhaust 0, which is why the
    // machine loaded below comes up with that one.
    EXPECT_EQ(garage.Get("2ExhaustID"), 0);
    EXPECT_NE(garage.Get("2Exhaust2"), 3);
    EXPECT_EQ(garage.Get("Coins"), 1400);

    // The next machine made (a level's) shows the saved exhaust.
    garage.Load(R"([{"prefab": "machine2", "name": "Machine"}])", "insaat");
    EXPECT_TRUE(Shown("Exhaust0"));
    EXPECT_FALSE(Shown("Exhaust2"));
}

TEST_F(AccessoryTest, BuyingWithExactlyThePriceUnlocksFitsAndLeavesZero) {
    Open(500);
    PickExhaust(2);
    Buy();
    // 500 - 500 leaves 0, so a balance equal to the price has to count as enough.
    EXPECT_EQ(garage.Get("Coins"), 0);
    EXPECT_EQ(garage.TextOf("Coins"), "0 $");
    EXPECT_EQ(garage.Get("2Exhaust2"), 3);
    EXPECT_EQ(garage.Get("2ExhaustID"), 2);
    EXPECT_FALSE(garage.Active("Locks/E2"));
    EXPECT_FALSE(garage.Active("ShopWindow"));
    EXPECT_FALSE(garage.Active("Offer"));
}

// Down to the lowest balance a damaged store can hold, which minus a price would wrap.
TEST_F(AccessoryTest, TooFewCoinsChangeNothingButOpenTheOffer) {
    // 499 is one coin short of the price of 500. INT_MIN - 500 does not fit in an int, so the
    // balance has to be compared with the price before anything is subtracted.
    for (const int coins : {499, 0, -1, INT_MIN}) {
        SCOPED_TRACE(coins);
        // Loading the scene again puts the offer and the shop window back to inactive, so each
        // round has to open the offer itself.
        Open(coins);
        PickExhaust(2);
        Buy();
        EXPECT_EQ(garage.Get("Coins"), coins);
        EXPECT_NE(garage.Get("2Exhaust2"), 3);
        EXPECT_EQ(garage.Get("2ExhaustID"), 0);
        EXPECT_TRUE(garage.Active("Locks/E2"));
        EXPECT_TRUE(garage.Active("Offer"));
        EXPECT_FALSE(garage.Active("ShopWindow"));
    }
}

TEST_F(AccessoryTest, AnOwnedPickIsSavedAndClosesTheOpenWindow) {
    Open(1400);
    // Set after the scene has loaded, so the pick must look up ownership in the store when it
    // happens and not rely on what it read at the start.
    garage.prefs.SetInt("2Exhaust1", 3);
    PickExhaust(2);
    // Without an open window here, finding it closed after the next pick would prove nothing.
    ASSERT_TRUE(garage.Active("ShopWindow"));
    PickExhaust(1);
    EXPECT_FALSE(garage.Active("ShopWindow"));
    EXPECT_EQ(garage.Get("2ExhaustID"), 1);
    EXPECT_TRUE(Shown("Exhaust1"));
}

TEST_F(AccessoryTest, AnItemOutsideTheListIsRefused) {
    Open(1400);
    // The list has three exhausts, so 3 is the first number past its end. A refused pick must
    // neither open the shop nor change the part shown.
    for (int id : {3, -1, 1000}) {
        PickExhaust(id);
        EXPECT_FALSE(garage.Active("ShopWindow")) << id;
        EXPECT_TRUE(Shown("Exhaust0")) << id;
    }
    // A pending purchase past the price list (a scripted field) buys nothing.
    garage.world.Object("Shop").GetComponent<T_Shop>()->itemID = 7;
    // The purchase has to check the pending number against the two or three entries of the price
    // lists before reading a price; the untouched balance shows that it did.
    Buy();
    EXPECT_EQ(garage.Get("Coins"), 1400);
}

TEST_F(AccessoryTest, RingSetsShowTogetherAndFittingHidesOnlySetsZeroToFive) {
    Open(1400);
    garage.prefs.SetInt("2Ring1", 3);
    auto* rings = garage.world.Object("Machine").GetComponent<T_Rings>();
    // Set 6 is switched on directly, not through the row, so that it is already showing when the
    // row fits set 1 and hides the other sets in its range.
    rings->SetRing(6, true);
    garage.Call("Rows", "T_RingSelection", "SelectRing", 1);
    EXPECT_TRUE(Shown("RingA1") && Shown("RingB1"));
    EXPECT_FALSE(Shown("RingA0") || Shown("RingB0"));
    EXPECT_TRUE(Shown("RingA6")) << "set 6 is not switched off";
    EXPECT_EQ(garage.Get("2RingID"), 1);
    rings->SetRing(11, true);  // no such set: nothing happens
    rings->SetRing(-1, true);
}

}  // namespace
}  // namespace gw::test
