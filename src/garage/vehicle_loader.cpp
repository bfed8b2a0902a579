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

// The first object tagged `tag` at or below `root`, switched on or not.
GameObject* TaggedBelow(const Transform& root, std::string_view tag) {
    if (root.gameObject().CompareTag(tag)) return &root.gameObject();
    for (const Transform* child : root.children()) {
        if (GameObject* found = TaggedBelow(*child, tag)) return found;
    }
    return nullptr;
}

}  // namespace

void VehicleLoader::Awake() {
    GameObject* present = engine().FindWithTag("Player");
    // A level's objects wake in their order, so a machine the level holds after this loader
    // is not awake yet: it is the level's all the same.
    if (!present && transform().parent()) present = TaggedBelow(*transform().parent(), "Player");
    if (present) {
        HandCabinCameraOver(*present);  // the level's own machine brings its cab view too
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
