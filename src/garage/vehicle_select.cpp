/*
 * Runs the garage stand, where one machine at a time is shown, priced and sold. ID is the machine
 * on show and is mirrored to the saved "TruckID", while ownership lives only in the preferences.
 * Start and each step go through ShowOnStand, which makes the model, and then ShowLockAndPrice,
 * which refreshes the labels and buttons and records an owned machine as the one that drives.
 * BuyCar changes the saved ownership and runs only the second, as the model is already there.
 */
#include "garage/vehicle_select.h"

#include "garage/driven_vehicle.h"
#include "garage/garage_keys.h"
#include "levelplay/scene_refs.h"
#include "platform/core/engine.h"
#include "platform/core/registry.h"
#include "platform/log/log.h"
#include "platform/prefs/prefs.h"

namespace gw {

void VehicleSelect::Start() {
    tMoney = engine().FindObjectOfType<T_Money>();
    Prefs& prefs = engine().prefs();
    // The first run gives machine 0 to the player, so that there is an owned machine from the
    // start. The mark written after it keeps this from being repeated.
    if (prefs.GetInt(keys::kFirstRun) != kYes) {
        prefs.SetInt(VehicleKey(keys::kTruck, 0), kYes);
        prefs.SetInt(keys::kFirstRun, kYes);
    }
    ID = prefs.GetInt(keys::kTruckID);
    if (!InRange(ID, vehicles.size())) {
        Log::Warning("VehicleSelect: TruckID " + std::to_string(ID) + " is not one of the " +
                     std::to_string(vehicles.size()) + " machines; showing machine 0");
        ID = 0;
        // The corrected number is saved as well, so that later readers of "TruckID" do not meet
        // the bad one again.
        prefs.SetInt(keys::kTruckID, ID);
    }
    ShowOnStand();
    if (tMoney) tMoney->UpdateDisplay();
    ShowLockAndPrice();
}

void VehicleSelect::NextCar() {
    StepTo(ID + 1);
}

void VehicleSelect::PrevCar() {
    StepTo(ID - 1);
}

// With five machines and ID 4, NextCar asks for 5, which is out of range, so ID stays 4; the row
// does not wrap round.
void VehicleSelect::StepTo(int id) {
    // Past either end the shown machine stays, and is made anew as after any step.
    if (InRange(id, vehicles.size())) ID = id;
    engine().prefs().SetInt(keys::kTruckID, ID);
    // The old machine has to go before the new one is made: afterwards the tag search could find
    // the new copy instead.
    engine().Destroy(engine().FindWithTag("Player"));
    ShowOnStand();
    ShowLockAndPrice();
}

// Only adds a machine; clearing the stand first is up to the caller. Without a point, this
// object's own pose serves as the stand.
void VehicleSelect::ShowOnStand() {
    if (!InRange(ID, vehicles.size()) || !vehicles[ID]) return;
    const Transform* stand = point ? point.get() : &transform();
    engine().Instantiate(*vehicles[ID].get(), stand->position(), stand->rotation());
}

void VehicleSelect::ShowLockAndPrice() {
    // An owned machine on the stand, just shown or just bought, becomes the one that drives;
    // a locked one leaves that as it was.
    RememberIfOwned(engine().prefs(), ID);
    const bool owned = Owned();
    SetActive(Lock, !owned);
    SetActive(Buy, !owned);
    SetActive(ownedOnly, owned);
    if (InRange(ID, Values.size())) SetText(vehiclePriceText, std::to_string(Values[ID]) + " $");
    if (InRange(ID, vehicleNames.size())) SetText(vehicleNameText, vehicleNames[ID]);
}

// Asked of the preferences on each call, so a purchase counts as soon as its key is written.
bool VehicleSelect::Owned() const {
    return VehicleUnlocked(engine().prefs(), ID);
}

void VehicleSelect::SelectCar() {
    if (Owned()) engine().prefs().SetInt(keys::kTruckID, ID);
}

// Coins equal to the price are enough: at a price of 2000, a balance of 2000 buys and 1999 opens
// Shop. The ownership key must be written before ShowLockAndPrice, which reads it to swap the
// buttons and to make the bought machine the one that drives.
void VehicleSelect::BuyCar() {
    const std::optional<int> price = PriceAt(Values, ID);
    if (!price || !tMoney) {
        Log::Warning("VehicleSelect: machine " + std::to_string(ID) + " has no price or wallet");
        return;
    }
    if (*price > tMoney->totalMoney) {
        SetActive(Shop, true);
        return;
    }
    engine().prefs().SetInt(VehicleKey(keys::kTruck, ID), kYes);
    tMoney->Pay(*price);
    ShowLockAndPrice();
}

void VehicleSelect::buyFromShop() {
    SetActive(Loading, true);
    engine().scenes().LoadScene("Shop");
}

void VehicleSelect::hoems() {
    engine().scenes().LoadScene("giris");
}

void VehicleSelect::OpenCustomizeMenu() {
    if (!Owned()) return;
    SetActive(mainMenu, false);
    SetActive(customizeMenu, true);
    SetActive(selectButtons, false);
}

// Hides the object handed in by the caller, and only for an owned machine; a null target is
// ignored.
void VehicleSelect::GoToCustomize(GameObject* target) {
    if (Owned() && target) target->SetActive(false);
}

// ID and tMoney are registered like the rest, but Start overwrites both.
GW_REGISTER_COMPONENT(VehicleSelect) {
    t.field("vehicles", &VehicleSelect::vehicles)
        .field("point", &VehicleSelect::point)
        .field("Values", &VehicleSelect::Values)
        .field("Lock", &VehicleSelect::Lock)
        .field("Shop", &VehicleSelect::Shop)
        .field("Buy", &VehicleSelect::Buy)
        .field("ID", &VehicleSelect::ID)
        .field("vehiclePriceText", &VehicleSelect::vehiclePriceText)
        .field("Loading", &VehicleSelect::Loading)
        .field("levelName", &VehicleSelect::levelName)
        .field("tMoney", &VehicleSelect::tMoney)
        .field("mainMenu", &VehicleSelect::mainMenu)
        .field("customizeMenu", &VehicleSelect::customizeMenu)
        .field("selectButtons", &VehicleSelect::selectButtons)
        .field("ownedOnly", &VehicleSelect::ownedOnly)
        .field("vehicleNames", &VehicleSelect::vehicleNames)
        .field("vehicleNameText", &VehicleSelect::vehicleNameText);
    t.op("NextCar", &VehicleSelect::NextCar)
        .op("PrevCar", &VehicleSelect::PrevCar)
        .op("SelectCar", &VehicleSelect::SelectCar)
        .op("BuyCar", &VehicleSelect::BuyCar)
        .op("buyFromShop", &VehicleSelect::buyFromShop)
        .op("hoems", &VehicleSelect::hoems)
        .op("OpenCustomizeMenu", &VehicleSelect::OpenCustomizeMenu)
        .op("GoToCustomize", &VehicleSelect::GoToCustomize);
}

}  // namespace gw
