/*
 * Each frame the controller's speed, throttle and hand brake decide whether the machine brakes or
 * rolls back, and each lamp group gets the matching material. Start puts on the resting materials,
 * which stay if no controller is found.
 */
#include "machine/machine_lights.h"

#include <cmath>

#include "machine/machine_motion.h"
#include "platform/core/registry.h"

namespace gw {

namespace {

// An unset material leaves the lamps as they are. A lamp already wearing the material is skipped,
// so calling this every frame sets something only on a change.
void Show(const std::vector<Handle<MeshRenderer>>& lamps, const AssetRef<Material>& material) {
    if (!material) return;
    for (const Handle<MeshRenderer>& lamp : lamps) {
        if (lamp && lamp->sharedMaterial() != material.get())
            lamp->SetSharedMaterial(material.asset);
    }
}

}  // namespace

void MachineLights::Start() {
    vehicle_ = MachineControllerOf(*this);
    Show(tailLamps, tailMaterial);
    Show(reverseLamps, reverseOffMaterial);
}

void MachineLights::Update() {
    const VehicleController* vehicle = vehicle_.get();
    if (vehicle == nullptr) return;
    const float speed = vehicle->speed();
    // Opposite signs make the product negative: speed 2 with throttle -1 gives -2, which is
    // braking.
    const bool againstMotion = std::abs(speed) > rollingSpeed && vehicle->throttle() * speed < 0;
    braking_ = vehicle->handBrake() || againstMotion;
    // Speed is negative when rolling back, so -0.3 becomes 0.3 and passes the default 0.1.
    reversing_ = -speed > reverseSpeed;
    Show(tailLamps, braking_ ? brakeMaterial : tailMaterial);
    Show(reverseLamps, reversing_ ? reverseOnMaterial : reverseOffMaterial);
}

GW_REGISTER_COMPONENT(MachineLights) {
    t.field("tailLamps", &MachineLights::tailLamps)
        .field("reverseLamps", &MachineLights::reverseLamps)
        .field("tailMaterial", &MachineLights::tailMaterial)
        .field("brakeMaterial", &MachineLights::brakeMaterial)
        .field("reverseOnMaterial", &MachineLights::reverseOnMaterial)
        .field("reverseOffMaterial", &MachineLights::reverseOffMaterial)
        .field("reverseSpeed", &MachineLights::reverseSpeed)
        .field("rollingSpeed", &MachineLights::rollingSpeed);
}

}  // namespace gw
