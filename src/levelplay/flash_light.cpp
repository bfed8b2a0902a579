/*
 * Blinks the lamps on one side of the machine by swapping their shared material. Each Update picks
 * the side from the target's place, advances or restarts the flash phase, and passes both lamp
 * lists through Show, so the side not in use goes dark in the same frame.
 */
#include "levelplay/flash_light.h"

#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/registry.h"

namespace gw {

void FlashLight::Awake() {
    Show(leftLamps, false);
    Show(rightLamps, false);
}

void FlashLight::Update() {
    const Side side = NearerSide();
    if (side != side_) {
        // A new side starts with its lamps lit, so the turn shows at once.
        side_ = side;
        phase_ = 0;
    } else {
        // The phase wraps at 1: at 1.5 flashes a second a flash takes 2/3 s, and with litShare 0.5
        // the lamps are lit for its first 1/3 s.
        phase_ = std::fmod(phase_ + engine().time().deltaTime * flashesPerSecond, 1.0f);
    }
    const bool lit = side != Side::None && phase_ < litShare;
    Show(leftLamps, lit && side == Side::Left);
    Show(rightLamps, lit && side == Side::Right);
}

FlashLight::Side FlashLight::NearerSide() const {
    if (!isActive || !tTarget) return Side::None;
    const glm::vec3 local = transform().InverseTransformPoint(tTarget->position());
    // A target at x exactly 0, straight ahead or behind, counts as right.
    return local.x < 0 ? Side::Left : Side::Right;
}

void FlashLight::Show(const std::vector<Handle<MeshRenderer>>& lamps, bool lit) {
    const AssetRef<Material>& wanted = lit ? litMaterial : unlitMaterial;
    if (!wanted) return;
    for (const Handle<MeshRenderer>& lamp : lamps) {
        if (lamp && lamp->sharedMaterial() != wanted.get()) lamp->SetSharedMaterial(wanted.asset);
    }
}

GW_REGISTER_COMPONENT(FlashLight) {
    t.field("tTarget", &FlashLight::tTarget)
        .field("isActive", &FlashLight::isActive)
        .field("leftLamps", &FlashLight::leftLamps)
        .field("rightLamps", &FlashLight::rightLamps)
        .field("litMaterial", &FlashLight::litMaterial)
        .field("unlitMaterial", &FlashLight::unlitMaterial)
        .field("flashesPerSecond", &FlashLight::flashesPerSecond)
        .field("litShare", &FlashLight::litShare);
}

}  // namespace gw
