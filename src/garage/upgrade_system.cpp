/*
 * Sells engine, speed and brake levels through one shared path. A Line bundles references to the
 * fields of one kind, so Load, Upgrade, ShowLevel and ShowPrice work for all three. Levels are
 * stored per vehicle under the number in "TruckID", which is read again at each load and purchase.
 * After the shown vehicle changes, LoadUpgrade has to run before a purchase, because the level
 * fields still hold the former vehicle's levels until then.
 */
#include "garage/upgrade_system.h"

#include <string>

#include "garage/garage_keys.h"
#include "garage/vehicle_select.h"
#include "levelplay/saved_game.h"
#include "levelplay/scene_refs.h"
#include "platform/core/engine.h"
#include "platform/core/registry.h"
#include "platform/log/log.h"
#include "platform/prefs/prefs.h"

namespace gw {

void UpgradeSystem::Start() {
    // The wallet is looked up first because LoadUpgrade redraws its balance.
    tMoney = engine().FindObjectOfType<T_Money>();
    LoadUpgrade();
}

int UpgradeSystem::ShownVehicle() const {
    return engine().prefs().GetInt(keys::kTruckID);
}

void UpgradeSystem::LoadUpgrade() {
    // Levels are read before prices are shown, since ShowPrice uses the level both to detect
    // completion and to pick the price.
    Load(EngineLine());
    Load(SpeedLine());
    Load(BrakeLine());
    if (tMoney) tMoney->UpdateDisplay();
    ShowPrice(EngineLine());
    ShowPrice(SpeedLine());
    ShowPrice(BrakeLine());
}

void UpgradeSystem::Load(const Line& line) {
    // The Line is const, but its level is a reference, so this writes straight into tEngine,
    // tSpeed or tBrake.
    line.level = engine().prefs().GetInt(VehicleKey(line.word, ShownVehicle()));
    ShowLevel(line);
}

void UpgradeSystem::ShowLevel(const Line& line) {
    // Level 3 with a maximum of 10 reads "3 /10".
    SetText(line.levelText, std::to_string(line.level) + " /" + std::to_string(maxUpgradeLevel));
}

void UpgradeSystem::ShowPrice(const Line& line) {
    // The maximum is tested before the price list, so a finished line reads "Completed" even if
    // the list has further entries. Below the maximum, a level without a price gets an empty
    // label.
    if (line.level >= maxUpgradeLevel) {
        SetText(line.priceText, "Completed");
    } else if (const std::optional<int> price = PriceAt(line.prices, line.level)) {
        SetText(line.priceText, std::to_string(*price) + " $");
    } else {
        SetText(line.priceText, "");
    }
}

void UpgradeSystem::EngineUpgrade() {
    Upgrade(EngineLine());
}

void UpgradeSystem::SpeedUpgrade() {
    Upgrade(SpeedLine());
}

void UpgradeSystem::BrakeUpgrade() {
    Upgrade(BrakeLine());
}

void UpgradeSystem::Upgrade(const Line& line) {
    if (line.level >= maxUpgradeLevel) return;
    // The current level indexes the price of the next one: going from level 2 to 3 costs
    // prices[2]. A full line needs maxUpgradeLevel entries.
    const std::optional<int> price = PriceAt(line.prices, line.level);
    if (!price || !tMoney) {
        Log::Warning("UpgradeSystem: no " + std::string(line.word) + " level " +
                     std::to_string(line.level + 1) + (tMoney ? " on sale" : " without a wallet"));
        return;
    }
    // The saved balance is the one tested, and it must exceed the price.
    if (engine().prefs().GetInt(keys::kCoins) <= *price) {
        // Too few coins opens the Shop object and leaves level and balance as they were.
        SetActive(Shop, true);
        return;
    }
    tMoney->Pay(*price);
    // Raised before the save and the labels, which all read it. The price label then already shows
    // the cost of the level after this one.
    ++line.level;
    engine().prefs().SetInt(VehicleKey(line.word, ShownVehicle()), line.level);
    ShowLevel(line);
    ShowPrice(line);
    if (boxSound) boxSound->Play();
}

void UpgradeSystem::ToggleUpgradeMenu(GameObject* target) {
    // The ownership test guards closing as well as opening, since the call only flips the present
    // state.
    if (target && VehicleUnlocked(engine().prefs(), ShownVehicle())) {
        target->SetActive(!target->activeSelf());
    }
}

void UpgradeSystem::OpenUpgrade() {
    auto* select = engine().FindObjectOfType<VehicleSelect>();
    // Ownership is tested on the selector's ID, while LoadUpgrade reads "TruckID"; VehicleSelect
    // writes its ID there at each step, which keeps the two on the same machine.
    if (!select || !VehicleUnlocked(engine().prefs(), select->ID)) return;
    // Each object flips its own state, so the two alternate only if one starts shown and the other
    // hidden.
    if (upgradeMenu) upgradeMenu->SetActive(!upgradeMenu->activeSelf());
    if (controlls) controlls->SetActive(!controlls->activeSelf());
    // Start ran for the machine shown at that time, so the levels are loaded again for the present
    // one.
    LoadUpgrade();
}

GW_REGISTER_COMPONENT(UpgradeSystem) {
    t.field("tEngine", &UpgradeSystem::tEngine)
        .field("tSpeed", &UpgradeSystem::tSpeed)
        .field("tBrake", &UpgradeSystem::tBrake)
        .field("maxUpgradeLevel", &UpgradeSystem::maxUpgradeLevel)
        .field("EngineTXT", &UpgradeSystem::EngineTXT)
        .field("SpeedTXT", &UpgradeSystem::SpeedTXT)
        .field("BrakeTXT", &UpgradeSystem::BrakeTXT)
        .field("enginePrice", &UpgradeSystem::enginePrice)
        .field("speedPrice", &UpgradeSystem::speedPrice)
        .field("brakePrice", &UpgradeSystem::brakePrice)
        .field("enginePriceText", &UpgradeSystem::enginePriceText)
        .field("speedPriceText", &UpgradeSystem::speedPriceText)
        .field("brakePriceText", &UpgradeSystem::brakePriceText)
        .field("boxSound", &UpgradeSystem::boxSound)
        .field("Shop", &UpgradeSystem::Shop)
        .field("tMoney", &UpgradeSystem::tMoney)
        .field("upgradeMenu", &UpgradeSystem::upgradeMenu)
        .field("controlls", &UpgradeSystem::controlls);
    t.op("LoadUpgrade", &UpgradeSystem::LoadUpgrade)
        .op("EngineUpgrade", &UpgradeSystem::EngineUpgrade)
        .op("SpeedUpgrade", &UpgradeSystem::SpeedUpgrade)
        .op("BrakeUpgrade", &UpgradeSystem::BrakeUpgrade)
        .op("ToggleUpgradeMenu", &UpgradeSystem::ToggleUpgradeMenu)
        .op("OpenUpgrade", &UpgradeSystem::OpenUpgrade);
}

}  // namespace gw
