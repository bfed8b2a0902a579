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

// The first object tagged "Player" at or below `root` that is switched on itself, along with
// everything between it and `root`.
GameObject* SwitchedOnMachine(const Transform& root) {
    GameObject& object = root.gameObject();
    if (!object.activeSelf()) return nullptr;
    if (object.CompareTag("Player")) return &object;
    for (const Transform* child : root.children()) {
        if (GameObject* found = SwitchedOnMachine(*child)) return found;
    }
    return nullptr;
}

}  // namespace

void VehicleLoader::Awake() {
    // A level that holds its own machine keeps it, and its cab view joins the camera button.
    if (GameObject* present = PresentMachine()) {
        HandCabinCameraOver(*present);
        return;
    }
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

GameObject* VehicleLoader::PresentMachine() const {
    if (GameObject* active = engine().FindWithTag("Player")) return active;
    // A level is switched on object by object, so a machine it holds after this loader is not
    // active yet when the loader wakes.
    const Transform* level = transform().parent();
    return level ? SwitchedOnMachine(*level) : nullptr;
}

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
