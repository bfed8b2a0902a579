#include "levelplay/vehicle_loader.h"

#include "platform/core/engine.h"
#include "platform/core/registry.h"
#include "platform/log/log.h"
#include "platform/render/follow_camera.h"

namespace gw {

void VehicleLoader::Start() {
    if (GameObject* vehicle = engine().FindWithTag("Player")) {
        MoveHere(*vehicle);
        return;
    }
    if (!vehiclePrefab) {
        Log::Warning("VehicleLoader on " + gameObject().path() +
                     ": no machine in the scene and no vehiclePrefab to make one");
        return;
    }
    engine().Instantiate(*vehiclePrefab.get(), transform().position(), transform().rotation());
}

void VehicleLoader::MoveHere(GameObject& vehicle) {
    // The body takes the new pose and drops its speed, as for a scripted teleport.
    engine().Teleport(vehicle, transform().position(), transform().rotation());
    // Cameras that follow the machine start behind it, not with a swoop across the site.
    for (FollowCamera* camera : vehicle.GetComponentsInChildren<FollowCamera>(true)) {
        camera->SnapToTarget();
    }
}

GW_REGISTER_COMPONENT(VehicleLoader) {
    t.field("vehiclePrefab", &VehicleLoader::vehiclePrefab);
}

}  // namespace gw
