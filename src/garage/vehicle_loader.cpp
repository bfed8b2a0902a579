/*
 * Makes sure a level has a machine to drive, making one only when neither the tag search nor the
 * objects under the loader's parent yield one. ChosenVehicle turns the saved choice into an index
 * into Vehicle, and HandCabinCameraOver then passes the machine's cab camera to the switcher. All
 * of it happens once, in Awake.
 */
#include "garage/vehicle_loader.h"

#include "garage/driven_vehicle.h"
#include "garage/garage_keys.h"
#include "platform/core/engine.h"
#include "platform/core/registry.h"
#include "platform/log/log.h"
#include "platform/prefs/prefs.h"
#include "platform/render/camera.h"

namespace gw {
namespace {

// The machine a level holds among its own objects. The level's objects come alive one after
// another, so one placed after the loader is not yet found by its tag when the loader wakes.
GameObject* MachineOfTheLevel(const Transform& level) {
    // Depth first: a child is tested before its own children, and the first match in child order
    // wins. The starting transform itself is not tested.
    for (Transform* child : level.children()) {
        GameObject& object = child->gameObject();
        if (object.CompareTag("Player")) return &object;
        if (GameObject* inside = MachineOfTheLevel(*child)) return inside;
    }
    return nullptr;
}

}  // namespace

void VehicleLoader::Awake() {
    if (engine().FindWithTag("Player")) return;
    if (const Transform* level = transform().parent()) {
        if (GameObject* held = MachineOfTheLevel(*level)) {
            HandCabinCameraOver(*held);
            return;
        }
    }
    // Must come before the indexing below, since ChosenVehicle falls back to 0 and that is a valid
    // index only in a list with an entry.
    if (Vehicle.empty()) {
        Log::Warning("VehicleLoader on " + gameObject().path() + ": no machine to make");
        return;
    }
    const AssetRef<Prefab>& chosen = Vehicle[ChosenVehicle()];
    if (!chosen) return;
    GameObject& machine =
        engine().Instantiate(*chosen.get(), transform().position(), transform().rotation());
    HandCabinCameraOver(machine);
}

// With machine 4 shown but not bought and machine 2 driving, this logs the difference and returns
// 2. A driven number of 7 in a list of five returns 0.
int VehicleLoader::ChosenVehicle() const {
    const Prefs& prefs = engine().prefs();
    const int shown = prefs.GetInt(keys::kTruckID);
    const int driven = DrivenVehicle(prefs);
    if (driven != shown) {
        Log::Info("VehicleLoader: machine " + std::to_string(shown) +
                  " is not bought yet; machine " + std::to_string(driven) + " drives");
    }
    if (!InRange(driven, Vehicle.size())) {
        Log::Warning("VehicleLoader on " + gameObject().path() + ": machine " +
                     std::to_string(driven) + " is not one of the " +
                     std::to_string(Vehicle.size()) + " machines; machine 0 drives");
        return 0;
    }
    return driven;
}

// Without a switcher, an object at the cabinCamera path or a Camera on it, the switcher's list is
// left untouched.
void VehicleLoader::HandCabinCameraOver(GameObject& machine) {
    if (!cameraSwitcher) return;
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
