#pragma once
// The machine's rear lamps, driven by its motion: the tail lamps glow with `tailMaterial`
// and turn to `brakeMaterial` while the machine brakes (the hand brake on, or the pedal held
// against the way it rolls); the reversing lamps show `reverseOnMaterial` while it rolls
// backwards faster than `reverseSpeed`, `reverseOffMaterial` otherwise. The head lamps are
// lit by their own material and need nothing here.
//
//   {"type": "MachineLights", "fields": {"tailLamps": ["Model/TailL"], "tailMaterial":
//    "material:taillight", "brakeMaterial": "material:brake_light", ...}}

#include <vector>

#include "platform/core/assets.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/physics/vehicle_controller.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"

namespace gw {

class MachineLights : public Component {
  public:
    std::vector<Handle<MeshRenderer>> tailLamps;
    std::vector<Handle<MeshRenderer>> reverseLamps;
    AssetRef<Material> tailMaterial;
    AssetRef<Material> brakeMaterial;
    AssetRef<Material> reverseOnMaterial;
    AssetRef<Material> reverseOffMaterial;
    float reverseSpeed = 0.1f;  // metres a second backwards
    // Slower than this, a pedal held either way is pulling away, not braking.
    float rollingSpeed = 0.2f;

    bool braking() const { return braking_; }
    bool reversing() const { return reversing_; }

    void Start() override;
    void Update() override;

  private:
    Handle<VehicleController> vehicle_;
    bool braking_ = false;
    bool reversing_ = false;
};

}  // namespace gw
