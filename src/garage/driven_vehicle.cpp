/*
 * Picks the driving vehicle by one ownership test, applied both when a number is read and when it
 * is remembered.
 */
#include "garage/driven_vehicle.h"

#include "garage/garage_keys.h"
#include "platform/prefs/prefs.h"

namespace gw {
namespace {

bool Drivable(const Prefs& prefs, int vehicle) {
    return vehicle == 0 || VehicleUnlocked(prefs, vehicle);
}

}  // namespace

int DrivenVehicle(const Prefs& prefs) {
    const int shown = prefs.GetInt(keys::kTruckID);
    if (Drivable(prefs, shown)) return shown;
    // Tested again after reading: with 3 shown but locked, a remembered 1 drives if unlocked,
    // otherwise 0 does.
    const int remembered = prefs.GetInt(keys::kDrivenTruckID);
    return Drivable(prefs, remembered) ? remembered : 0;
}

void RememberIfOwned(Prefs& prefs, int vehicle) {
    if (Drivable(prefs, vehicle)) prefs.SetInt(keys::kDrivenTruckID, vehicle);
}

}  // namespace gw
