#pragma once
// The exhaust's smoke: on the stack's tip, beside a ParticleSystem, it lets out puffs that
// rise from the tip, a few a second at idle and more, faster, with the throttle.

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/physics/vehicle_controller.h"
#include "platform/render/particle_system.h"

namespace gw {

class ExhaustSmoke : public Component {
  public:
    float idleRate = 3;     // puffs a second at idle
    float fullRate = 14;    // at full throttle
    float idleRise = 0.8f;  // metres a second up out of the stack at idle
    float fullRise = 2.2f;

    void Start() override;
    void Update() override;

  private:
    Handle<VehicleController> vehicle_;
    Handle<ParticleSystem> particles_;
    float carry_ = 0;
};

}  // namespace gw
