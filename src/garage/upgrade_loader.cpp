/*
 * Applies the saved upgrades to the vehicle controller on the same object when a level starts.
 * Values are replaced, not added to, so each table holds final figures and not increments. The
 * scene name is matched by case and anywhere within it: "MainMenu" is skipped, "menu" is not.
 */
#include "garage/upgrade_loader.h"

#include "garage/driven_vehicle.h"
#include "garage/garage_keys.h"
#include "platform/core/engine.h"
#include "platform/core/registry.h"
#include "platform/prefs/prefs.h"

namespace gw {

void UpgradeLoader::Start() {
    const std::string& scene = gameObject().scene().name();
    if (scene.find("Garage") != std::string::npos || scene.find("Menu") != std::string::npos) {
        return;
    }
    truck = GetComponent<VehicleController>();
    if (!truck) return;
    truck->enginePower = Upgraded(enginePower, keys::kEngine, truck->enginePower);
    truck->topSpeed = Upgraded(maxSpeed, keys::kSpeed, truck->topSpeed);
    truck->brakePower = Upgraded(brakeUpgrade, keys::kBrake, truck->brakePower);
}

// The level is used directly as an index: with three entries, level 2 picks the last, while level
// 3 keeps current.
float UpgradeLoader::Upgraded(const std::vector<float>& table, const char* word,
                              float current) const {
    const Prefs& prefs = engine().prefs();
    const int level = prefs.GetInt(VehicleKey(word, DrivenVehicle(prefs)));
    return InRange(level, table.size()) ? table[level] : current;
}

GW_REGISTER_COMPONENT(UpgradeLoader) {
    t.field("enginePower", &UpgradeLoader::enginePower)
        .field("maxSpeed", &UpgradeLoader::maxSpeed)
        .field("brakeUpgrade", &UpgradeLoader::brakeUpgrade)
        .field("truck", &UpgradeLoader::truck);
}

}  // namespace gw
