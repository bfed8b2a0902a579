// The coin wallet: the balance label's format, adding and paying without leaving 0..INT_MAX,
// and the developer keys that answer only in developer mode.

#include <climits>

#include <gtest/gtest.h>

#include "garage/garage_keys.h"
#include "garage/t_money.h"
#include "garage_world.h"
#include "platform/app/developer_mode.h"

namespace gw::test {
namespace {

// Checks the coin code at two levels: FormatCoins, the key builders and PriceAt as plain
// functions, then a T_Money in a two-object scene. The wallet's balance shows in three places, the
// "Coins" pref, the component and the label, and the tests compare these after a change. Each
// wallet test saves a balance first, loads the scene, and then works on the loaded component.
TEST(CoinFormat, GroupsThousandsFrom51Up) {
    const std::pair<int, const char*> cases[] = {{0, "0"},
                                                 {50, "50"},
                                                 {51, "51"},
                                                 {999, "999"},
                                                 {1000, "1,000"},
                                                 {1234567, "1,234,567"},
                                                 {INT_MAX, "2,147,483,647"},
                                                 {-7, "-7"}};
    for (const auto& [coins, shown] : cases) EXPECT_EQ(FormatCoins(coins), shown) << coins;
}

// The word sits between the two numbers of an item key, so machine 12 and item 3 give "12Exhaust3"
// and their digits cannot run together.
TEST(GarageKeys, VehicleFirstForItemsWordFirstForTheRest) {
    EXPECT_EQ(ItemKey(2, "Exhaust", 1), "2Exhaust1");
    EXPECT_EQ(ItemKey(12, "Exhaust", 3), "12Exhaust3");
    EXPECT_EQ(ChoiceKey(2, "Exhaust"), "2ExhaustID");
    EXPECT_EQ(VehicleKey("TruckColor", 1), "TruckColor1");
    EXPECT_EQ(VehicleKey("Engine", 1), "Engine1");
}

TEST(GarageKeys, APriceOutsideTheListOrBelowZeroIsNoPrice) {
    // A price of 0 is still a price, at index 0. Index 2 is inside the list but holds -5, and
    // index 3 equals the list's size, so neither gives one.
    const std::vector<int> prices{0, 300, -5};
    EXPECT_EQ(PriceAt(prices, 0), 0);
    EXPECT_EQ(PriceAt(prices, 1), 300);
    EXPECT_FALSE(PriceAt(prices, 2));
    EXPECT_FALSE(PriceAt(prices, 3));
    EXPECT_FALSE(PriceAt(prices, -1));
}

class WalletTest : public ::testing::Test {
  protected:
    // The developer switch is set through a free function and outlives the fixture, so it is
    // turned off on both sides of each test, and one that turns it on cannot affect the next.
    void SetUp() override { SetDeveloperMode(false); }
    void TearDown() override { SetDeveloperMode(false); }

    T_Money& Wallet(int saved) {
        garage.prefs.SetInt("Coins", saved);
        garage.Load(R"([{"name": "Wallet", "components": [
            {"type": "T_Money", "fields": {"totalMoneyKey": "Coins", "totalMoneyText": "Label"}}]},
            {"name": "Label", "components": [{"type": "Text"}]}])");
        return *garage.world.Object("Wallet").GetComponent<T_Money>();
    }
    void Press(KeyCode key) {
        garage.world.engine.input().SetKeyState(key, true);
        garage.world.Step();
        garage.world.engine.input().SetKeyState(key, false);
        garage.world.Step();
    }

    GarageWorld garage;
};

TEST_F(WalletTest, ShowsTheSavedBalanceAndIsTheInstance) {
    T_Money& wallet = Wallet(1234567);
    EXPECT_EQ(wallet.GetMoney(), 1234567);
    EXPECT_EQ(garage.TextOf("Label"), "1,234,567 $");
    EXPECT_EQ(T_Money::instance, &wallet);
}

TEST_F(WalletTest, SetMoneyAddsAndSavesAndNothingLeavesTheRange) {
    T_Money& wallet = Wallet(400);
    wallet.SetMoney(100);
    EXPECT_EQ(garage.Get("Coins"), 500) << "adds, does not set";
    wallet.ChangeMoney(-800);
    EXPECT_EQ(garage.Get("Coins"), 0) << "never below 0";
    EXPECT_EQ(garage.TextOf("Label"), "0 $");
    // From 0 this lands exactly on INT_MAX, and bir would add 500 more. Plain int addition would
    // overflow there, so the limit has to apply before the sum is formed as an int.
    wallet.SetMoney(INT_MAX);
    wallet.bir();
    EXPECT_EQ(garage.Get("Coins"), INT_MAX) << "stops at the largest balance";
}

TEST_F(WalletTest, TheOfferAddsFiveHundred) {
    Wallet(50).bir();
    EXPECT_EQ(garage.Get("Coins"), 550);
    EXPECT_EQ(garage.TextOf("Label"), "550 $");
}

TEST_F(WalletTest, DeveloperKeysAnswerOnlyInDeveloperMode) {
    T_Money& wallet = Wallet(100);
    garage.prefs.SetInt("Truck1", 3);
    Press(KeyCode::E);
    Press(KeyCode::H);
    EXPECT_EQ(garage.Get("Coins"), 100);
    EXPECT_EQ(garage.Get("Truck1"), 3);

    // One balance: what the keys do to the store, the wallet holds and shows at once.
    SetDeveloperMode(true);
    Press(KeyCode::E);
    EXPECT_EQ(garage.Get("Coins"), 1000100);
    EXPECT_EQ(wallet.totalMoney, 1000100);
    EXPECT_EQ(garage.TextOf("Label"), "1,000,100 $");
    Press(KeyCode::H);
    // Saving the new balance of 0 would put the "Coins" key back into the emptied store, so the
    // wallet must reset itself without a write.
    EXPECT_TRUE(garage.prefs.AllInts().empty()) << "and the wallet writes nothing back";
    EXPECT_EQ(wallet.totalMoney, 0);
    EXPECT_EQ(garage.TextOf("Label"), "0 $");
}

}  // namespace
}  // namespace gw::test
