#pragma once
// Dust behind the wheels: beside a ParticleSystem, it lets out puffs at each listed wheel's
// contact while that wheel rolls on ground drawn with one of `dustyMaterials` (dirt, gravel,
// sand), `puffsPerMetre` for each metre the machine travels faster than `minSpeed`, thrown
// up and back from the tyre. No dust on ground tagged "Road".

#include <cstdint>
#include <vector>

#include "platform/core/assets.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/physics/vehicle_controller.h"
#include "platform/physics/wheel_collider.h"
#include "platform/render/material.h"
#include "platform/render/particle_system.h"

namespace gw {

class WheelDust : public Component {
  public:
    std::vector<Handle<WheelCollider>> wheels;
    std::vector<AssetRef<Material>> dustyMaterials;
    float puffsPerMetre = 1.2f;  // at each wheel
    float minSpeed = 0.6f;       // metres a second

    void Start() override;
    void Update() override;

  private:
    bool Dusty(const WheelHitInfo& hit) const;

    Handle<VehicleController> vehicle_;
    Handle<ParticleSystem> particles_;
    float carry_ = 0;
    std::uint32_t spread_ = 1;  // the puffs' scatter, the same in every run
};

}  // namespace gw
