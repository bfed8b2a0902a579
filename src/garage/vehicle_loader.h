#pragma once
// Puts the chosen machine into a level: as soon as this object exists it creates a copy of
// Vehicle[the machine that drives] at its own pose, unless an object tagged "Player" is
// already there (a level that brings its own machine keeps it, and its cab camera goes to the
// switcher as a made one's does). The garage may leave
// "TruckID" on a machine not bought; the last owned one it showed drives then (see
// driven_vehicle.h). A number past the list plays machine 0. The level's camera switcher takes the
// new machine's cab camera into place cabinCameraSlot of its list, so the camera button reaches it
// as any other camera.

#include <string>
#include <vector>

#include "platform/core/assets.h"
#include "platform/core/component.h"
#include "platform/core/prefab.h"
#include "platform/render/camera_switcher.h"

namespace gw {

class VehicleLoader : public Component {
  public:
    std::vector<AssetRef<Prefab>> Vehicle;
    Handle<CameraSwitcher> cameraSwitcher;
    std::string cabinCamera = "Cameras/Cabin";  // path inside the machine
    int cabinCameraSlot = 2;

    void Awake() override;

  private:
    int ChosenVehicle() const;
    void HandCabinCameraOver(GameObject& machine);
};

}  // namespace gw
