#pragma once
// Puts the player's machine on a level's start pose. A machine already in the scene (the
// object tagged "Player") is moved there and stopped; without one, vehiclePrefab is made
// there. Choosing among the garage's vehicles comes later; for now there is one machine.

#include "platform/core/assets.h"
#include "platform/core/component.h"
#include "platform/core/prefab.h"

namespace gw {

class VehicleLoader : public Component {
  public:
    AssetRef<Prefab> vehiclePrefab;

    // At Start, not Awake: every object of the scene exists by then, so a machine placed in
    // the scene is found and never doubled.
    void Start() override;

  private:
    void MoveHere(GameObject& vehicle);
};

}  // namespace gw
