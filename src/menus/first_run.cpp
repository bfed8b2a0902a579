/*
 * Gives a store its opening values and marks it as set up.
 */
#include "menus/first_run.h"

#include <string>

#include "levelplay/saved_game.h"
#include "platform/prefs/prefs.h"

namespace gw {

bool FirstRunDone(const Prefs& prefs) {
    return prefs.GetInt("FirstRun") == kYes;
}

// Does not test the marker itself: on a store in use it overwrites coins and level progress, so
// ask FirstRunDone first.
void WriteFirstRunState(Prefs& prefs, int startingCoins) {
    prefs.SetInt("FirstRun", kYes);
    prefs.SetInt(keys::kHighestLevel, 1);
    prefs.SetInt("TruckColor0", 0);
    prefs.SetInt("TruckColor1", 1);
    prefs.SetInt("AmbientSound", 3);
    prefs.SetInt("Truck0", kYes);
    prefs.SetInt(keys::kCoins, startingCoins);
    prefs.SetInt(keys::kLevelXP, 1);
    for (int vehicle = 0; vehicle < kVehiclesWithStarterItems; ++vehicle) {
        const std::string v = std::to_string(vehicle);
        for (const char* kind : {"Ring", "Exhaust", "Guard", "Horn", "Roof"}) {
            // Keys join vehicle, kind and item number: vehicle 2 gives "2Ring0", "2Exhaust0" and
            // so on.
            prefs.SetInt(v + kind + "0", kYes);
        }
    }
}

}  // namespace gw
