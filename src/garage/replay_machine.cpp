/*
 * Builds a JSON description of one machine from the saved keys. The vehicle number is read once
 * and goes into each key, so colour, upgrades and accessories belong to the same machine.
 */
#include "garage/replay_machine.h"

#include <string>

#include "garage/driven_vehicle.h"
#include "garage/garage_keys.h"
#include "garage/item_type.h"
#include "platform/prefs/prefs.h"

namespace gw {

nlohmann::json DescribeMachine(const Prefs& prefs) {
    const int truck = DrivenVehicle(prefs);
    nlohmann::json accessories = nlohmann::json::object();
    // Follows the enum table, so a kind added there appears here too; for vehicle 2 the exhaust
    // comes from "2ExhaustID".
    for (const auto& [name, type] : EnumTable<ItemType>::entries) {
        accessories[name] = prefs.GetInt(ChoiceKey(truck, ItemWord(type)));
    }
    return {{"truck", truck},
            {"color", prefs.GetInt(VehicleKey(keys::kTruckColor, truck))},
            {"engine", prefs.GetInt(VehicleKey(keys::kEngine, truck))},
            {"speed", prefs.GetInt(VehicleKey(keys::kSpeed, truck))},
            {"brake", prefs.GetInt(VehicleKey(keys::kBrake, truck))},
            {"accessories", accessories}};
}

}  // namespace gw
