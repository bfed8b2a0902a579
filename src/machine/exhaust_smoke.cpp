/*
 * Each frame the throttle, pressed either way, sets a puff rate and a rising speed between their
 * idle and full values, and the puffs due are emitted at this object's position. Without a vehicle
 * or a particle system nothing is emitted.
 */
#include "machine/exhaust_smoke.h"

#include <cmath>

#include "machine/machine_motion.h"
#include "platform/core/registry.h"
#include "platform/core/time.h"

namespace gw {

void ExhaustSmoke::Start() {
    vehicle_ = MachineControllerOf(*this);
    particles_ = GetComponent<ParticleSystem>();
}

void ExhaustSmoke::Update() {
    ParticleSystem* particles = particles_.get();
    const VehicleController* vehicle = vehicle_.get();
    if (particles == nullptr || vehicle == nullptr) return;
    const float load = std::min(std::abs(vehicle->throttle()), 1.0f);
    const float rate = idleRate + (fullRate - idleRate) * load;
    const glm::vec3 up = glm::vec3(0, idleRise + (fullRise - idleRise) * load, 0);
    // Fractions add up in carry_: 3 puffs a second at 60 frames owe 0.05 a frame, so about every
    // twentieth frame emits one.
    for (int i = PuffsDue(carry_, Time::deltaTime(), rate); i > 0; --i) {
        particles->Emit(transform().position(), up);
    }
}

GW_REGISTER_COMPONENT(ExhaustSmoke) {
    t.field("idleRate", &ExhaustSmoke::idleRate)
        .field("fullRate", &ExhaustSmoke::fullRate)
        .field("idleRise", &ExhaustSmoke::idleRise)
        .field("fullRise", &ExhaustSmoke::fullRise);
}

}  // namespace gw
