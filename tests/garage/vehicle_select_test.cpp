// The machine choice and the upgrade shop: first-run ownership and locks, stepping past the
// ends, buying at exactly the price, and the upgrade test on the saved coins.

#include <gtest/gtest.h>

#include <vector>

#include "garage/vehicle_select.h"
#include "garage_world.h"
#include "platform/core/engine.h"

namespace gw::test {
namespace {

// Runs the machine choice and the upgrade shop on one small scene, calling their operations by
// name and reading back prefs, label texts and active objects. The prefs tie the parts together:
// the coins, ownership under "Truck" plus the machine number, and the engine level under "Engine"
// plus that number. Starting values are written before the scene loads, as Open does with the
// coins. VehicleSelect and UpgradeSystem point at the same UI/Short and UI/Arrows, so those two
// objects reflect the actions of both.
constexpr const char* kGarage = R"([
  {"name": "Wallet", "components": [{"type": "T_Money", "fields": {"totalMoneyText": "Coins"}}]},
  {"name": "Coins", "components": [{"type": "Text"}]},
  {"name": "Stand", "transform": {"position": [0, 0.1, 0]}},
  {"name": "Select", "components": [{"type": "VehicleSelect", "fields": {
    "vehicles": ["prefab:machine0", "prefab:machine1", "prefab:machine2"], "point": "Stand",
    "Values": [0, 1500, 4000], "Lock": "UI/Lock", "Buy": "UI/Buy", "Shop": "UI/Short",
    "vehiclePriceText": "UI/Price", "mainMenu": "UI/Main", "customizeMenu": "UI/Custom",
    "selectButtons": "UI/Arrows", "vehicleNames": ["ONE", "TWO"], "vehicleNameText": "UI/Name"}}]},
  {"name": "Upgrades", "components": [{"type": "UpgradeSystem", "fields": {
    "EngineTXT": "UI/Engine", "enginePriceText": "UI/EnginePrice", "Shop": "UI/Short",
    "enginePrice": [100, 200, 300, 400, 500, 600, 700, 800, 900, 1000],
    "upgradeMenu": "UI/Upgrade", "controlls": "UI/Arrows"}}]},
  {"name": "UI", "children": [{"name": "Lock"}, {"name": "Buy"}, {"name": "Short", "active": false},
    {"name": "Price", "components": [{"type": "Text"}]}, {"name": "Name", "components": [{"type": "Text"}]},
    {"name": "Main"},
    {"name": "Custom", "active": false}, {"name": "Arrows"}, {"name": "Upgrade", "active": false},
    {"name": "Engine", "components": [{"type": "Text"}]},
    {"name": "EnginePrice", "components": [{"type": "Text"}]}]}])";

class VehicleSelectTest : public ::testing::Test {
  protected:
    void Open(int coins) {
        garage.prefs.SetInt("Coins", coins);
        garage.Load(kGarage);
    }
    void Select(const char* op) { garage.Call("Select", "VehicleSelect", op); }
    // Gives the name only when exactly one object is tagged Player, and otherwise a count such as
    // "2 machines", so that a failed comparison tells whether a machine was left over or missing.
    std::string Shown() {
        std::vector<GameObject*> players = garage.world.engine.FindGameObjectsWithTag("Player");
        return players.size() == 1 ? players[0]->name
                                   : std::to_string(players.size()) + " machines";
    }
    void EngineUpgrade() { garage.Call("Upgrades", "UpgradeSystem", "EngineUpgrade"); }

    GarageWorld garage;
};

TEST_F(VehicleSelectTest, OnAFirstRunMachineZeroIsOwnedAndTheOthersLocked) {
    Open(1400);
    // 3 is the stored mark of an owned machine: a purchase writes it to "Truck1" further down, and
    // the next-level test sets it to have machine 1 owned beforehand.
    EXPECT_EQ(garage.Get("Truck0"), 3);
    EXPECT_EQ(garage.Get("FirstRun"), 3);
    EXPECT_EQ(Shown(), "Machine0");
    EXPECT_FALSE(garage.Active("UI/Lock"));
    EXPECT_FALSE(garage.Active("UI/Buy"));
    EXPECT_EQ(garage.TextOf("UI/Price"), "0 $");
    EXPECT_EQ(garage.TextOf("Coins"), "1,400 $");
    Select("NextCar");
    garage.world.Step();
    EXPECT_EQ(Shown(), "Machine1");
    EXPECT_TRUE(garage.Active("UI/Lock"));
    EXPECT_TRUE(garage.Active("UI/Buy"));
    EXPECT_EQ(garage.TextOf("UI/Price"), "1500 $");
    EXPECT_EQ(garage.TextOf("UI/Name"), "TWO");
    EXPECT_EQ(garage.Get("TruckID"), 1) << "follows the shown machine, locked or not";
}

TEST_F(VehicleSelectTest, SteppingPastEitherEndStaysAndMakesTheMachineAgain) {
    Open(1400);
    Select("PrevCar");
    garage.world.Step();
    EXPECT_EQ(Shown(), "Machine0");
    // From machine 0 the first two calls reach 1 and 2, and the other two push past the end. No
    // frame runs between the four, yet after the one Step a single machine must be left.
    for (int i = 0; i < 4; ++i) Select("NextCar");
    garage.world.Step();
    EXPECT_EQ(Shown(), "Machine2");
    EXPECT_EQ(garage.Get("TruckID"), 2);
    EXPECT_EQ(garage.TextOf("UI/Name"), "TWO") << "a list of names shorter than the machines";
}

TEST_F(VehicleSelectTest, AStoredNumberPastTheListShowsMachineZero) {
    garage.prefs.SetInt("TruckID", 9);
    Open(1400);
    EXPECT_EQ(Shown(), "Machine0");
    // The fallback is saved as well: the stored 9 is replaced by 0, not merely ignored.
    EXPECT_EQ(garage.Get("TruckID"), 0);
}

TEST_F(VehicleSelectTest, BuyingAtExactlyThePriceUnlocksAndShortCoinsOpenTheShop) {
    Open(1500);
    Select("NextCar");
    Select("OpenCustomizeMenu");
    EXPECT_FALSE(garage.Active("UI/Custom")) << "locked: the menu stays closed";
    Select("SelectCar");
    // The coins equal the price in Values[1], and here that is enough: 1500 - 1500 leaves 0. An
    // engine upgrade at an equal balance is refused.
    Select("BuyCar");
    EXPECT_EQ(garage.Get("Truck1"), 3);
    EXPECT_EQ(garage.Get("Coins"), 0);
    EXPECT_FALSE(garage.Active("UI/Lock"));
    Select("OpenCustomizeMenu");
    EXPECT_TRUE(garage.Active("UI/Custom"));
    EXPECT_FALSE(garage.Active("UI/Main"));
    EXPECT_FALSE(garage.Active("UI/Arrows"));

    Select("NextCar");
    Select("BuyCar");
    EXPECT_TRUE(garage.Active("UI/Short"));
    EXPECT_NE(garage.Get("Truck2"), 3);
    EXPECT_EQ(garage.Get("Coins"), 0);
}

TEST_F(VehicleSelectTest, AnUpgradeNeedsMoreSavedCoinsThanItsPrice) {
    Open(100);
    EXPECT_EQ(garage.TextOf("UI/Engine"), "0 /10");
    EXPECT_EQ(garage.TextOf("UI/EnginePrice"), "100 $");
    // At level 0 the price is enginePrice[0], 100, and so is the balance. The shop opens, and
    // neither the level nor the coins change.
    EngineUpgrade();
    EXPECT_TRUE(garage.Active("UI/Short")) << "equal is not enough";
    EXPECT_EQ(garage.Get("Engine0"), 0);
    EXPECT_EQ(garage.Get("Coins"), 100);
}

TEST_F(VehicleSelectTest, TheTenthLevelCompletesTheLine) {
    garage.prefs.SetInt("Engine0", 9);
    Open(5000);
    // Level 9 pays enginePrice[9], the last of the ten: 5000 - 1000 leaves 4000. Level 10 has no
    // entry in the list, so the label reads "Completed" and a second call takes nothing.
    EngineUpgrade();
    EXPECT_EQ(garage.Get("Engine0"), 10);
    EXPECT_EQ(garage.Get("Coins"), 4000);
    EXPECT_EQ(garage.TextOf("UI/Engine"), "10 /10");
    EXPECT_EQ(garage.TextOf("UI/EnginePrice"), "Completed");
    EngineUpgrade();
    EXPECT_EQ(garage.Get("Engine0"), 10);
    EXPECT_EQ(garage.Get("Coins"), 4000);
}

TEST_F(VehicleSelectTest, TheUpgradeMenuOpensOnlyForAnOwnedMachine) {
    Open(5000);
    // 5000 coins would cover machine 1's price of 1500, so the menu stays closed for want of
    // ownership, not of coins.
    Select("NextCar");
    garage.Call("Upgrades", "UpgradeSystem", "OpenUpgrade");
    EXPECT_FALSE(garage.Active("UI/Upgrade"));
    Select("PrevCar");
    garage.Call("Upgrades", "UpgradeSystem", "OpenUpgrade");
    EXPECT_TRUE(garage.Active("UI/Upgrade"));
    EXPECT_FALSE(garage.Active("UI/Arrows"));
}

// What the garage leaves behind drives in the next level: looking at a machine not bought
// keeps the last owned one shown, and "TruckID" stays on the machine looked at.
TEST_F(VehicleSelectTest, TheLastOwnedMachineShownDrivesInTheNextLevel) {
    struct Case {
        const char* what;
        std::vector<const char*> ops;
        int truckId;
        const char* drives;
    };
    // Machine 0 is owned from the first run and machine 1 through the loop below, so only machine
    // 2 starts locked. In the second case looking at it leaves TruckID at 2 while machine 1
    // drives, so the level cannot go by TruckID alone. In the last case BuyCar makes machine 2
    // owned while it is already shown, and that is enough for it to drive.
    const Case cases[] = {
        {"the owned machine 1 shown", {"NextCar"}, 1, "Machine1"},
        {"the locked machine 2 looked at after it", {"NextCar", "NextCar"}, 2, "Machine1"},
        {"back to machine 0 past the locked one",
         {"NextCar", "NextCar", "PrevCar", "PrevCar"},
         0,
         "Machine0"},
        {"machine 2 looked at, then bought", {"NextCar", "NextCar", "BuyCar"}, 2, "Machine2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one fixture, so each needs a first run of its own. Otherwise the TruckID
        // left by the case before would decide where NextCar starts.
        garage.prefs.DeleteAll();
        garage.prefs.SetInt("Truck1", 3);
        Open(5000);
        for (const char* op : c.ops) Select(op);
        garage.Load(R"([{"name": "Start", "components": [{"type": "VehicleLoader", "fields": {
            "Vehicle": ["prefab:machine0", "prefab:machine1", "prefab:machine2"]}}]}])",
                    "insaat");
        EXPECT_EQ(garage.Get("TruckID"), c.truckId);
        EXPECT_EQ(Shown(), c.drives);
    }
}

}  // namespace
}  // namespace gw::test
