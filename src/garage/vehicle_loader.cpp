/*
 * Creates the player's machine when a level wakes and links its cab camera to the level's
 * switcher. Awake makes sure that a machine is needed and that the list has entries, ChosenVehicle
 * settles the index, and HandCabinCameraOver finishes the link on the new copy.
 */
#include "garage/vehicle_loader.h"

#include "garage/garage_keys.h"
#include "platform/core/engine.h"
#include "platform/core/registry.h"
#include "platform/log/log.h"
#include "platform/prefs/prefs.h"
#include "platform/render/camera.h"

namespace gw {

void VehicleLoader::Awake() {
    if (engine().FindWithTag("Player")) return;
    if (Vehicle.empty()) {
        Log::Warning("VehicleLoader on " + gameObject().path() + ": no machine to make");
        return;
    }
    // ChosenVehicle can fall back to 0, which is a valid index only because the empty list was
    // turned away above. An empty slot in the list still creates nothing.
    const AssetRef<Prefab>& chosen = Vehicle[ChosenVehicle()];
    if (!chosen) return;
    GameObject& machine =
        engine().Instantiate(*chosen.get(), transform().position(), transform().rotation());
    HandCabinCameraOver(machine);
}

// Returns a checked index and leaves the stored number as it is. Machine 0 skips the ownership
// test because it is the fallback itself.
int VehicleLoader::ChosenVehicle() const {
    const Prefs& prefs = engine().prefs();
    const int stored = prefs.GetInt(keys::kTruckID);
    if (!InRange(stored, Vehicle.size())) {
        Log::Warning("VehicleLoader on " + gameObject().path() + ": TruckID " +
                     std::to_string(stored) + " is not one of the " +
                     std::to_string(Vehicle.size()) + " machines; machine 0 drives");
        return 0;
    }
    // The garage leaves "TruckID" on a machine only looked at; only a bought one drives.
    if (stored != 0 && !VehicleUnlocked(prefs, stored)) {
        Log::Info("VehicleLoader: machine " + std::to_string(stored) +
                  " is not bought yet; machine 0 drives");
        return 0;
    }
    return stored;
}

void VehicleLoader::HandCabinCameraOver(GameObject& machine) {
    if (!cameraSwitcher) return;
    // The switcher, the path and the camera component are each optional; if one is absent, the
    // switcher's list is not touched.
    Transform* cabin = machine.transform().Find(cabinCamera);
    Camera* camera = cabin ? cabin->gameObject().GetComponent<Camera>() : nullptr;
    if (camera) cameraSwitcher->SetCamera(cabinCameraSlot, camera);
}

GW_REGISTER_COMPONENT(VehicleLoader) {
    t.field("Vehicle", &VehicleLoader::Vehicle)
        .field("cameraSwitcher", &VehicleLoader::cameraSwitcher)
        .field("cabinCamera", &VehicleLoader::cabinCamera)
        .field("cabinCameraSlot", &VehicleLoader::cabinCameraSlot);
}

}  // namespace gw
