#pragma once
// One wheel of a vehicle: a ray down from its object with a spring and damper, and grip
// forward and sideways. Its ground hit says where it touches, what (so a "Road" tag can be
// read) and how much it slips; all zeros while it touches nothing. A wheel model named here
// follows the wheel's turning and suspension.

#include <string>

#include <glm/vec3.hpp>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/physics/ground_hit_source.h"

namespace gw {

class Transform;

class WheelCollider : public Component, public GroundHitSource {
  public:
    float radius = 0.5f;
    float suspensionDistance = 0.3f;
    float spring = 35000;
    float damper = 4500;
    float forwardFriction = 1;
    float sidewaysFriction = 1;
    bool motor = false;  // driven by the engine, locked by the hand brake
    bool steer = false;
    Handle<Transform> wheelModel;

    // False (and a zeroed hit) while the wheel is in the air.
    bool GetGroundHit(WheelHitInfo& hit) const override;
    float steerAngle() const { return steerAngle_; }
    float rpm() const { return rpm_; }

    std::string ValidateLoaded() const override;
    // The wheel takes part in the physics while it is active and enabled.
    void OnEnable() override;
    void OnDisable() override;

    // For the physics service, after every step.
    void ReportContact(bool grounded, const WheelHitInfo& hit, float steerAngle, float rpm);

  private:
    bool grounded_ = false;
    WheelHitInfo hit_;
    float steerAngle_ = 0;
    float rpm_ = 0;
};

}  // namespace gw
