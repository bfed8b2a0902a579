#pragma once
// The vehicle driving model: a machine's body with its wheels, moved by three values per
// frame. Move stores throttle (-1 backwards .. +1 forwards), steering (-1 left .. +1 right)
// and the hand brake; the physics service applies them in every following step. Engine
// power, top speed and brake power are plain numbers, read at every step, so an upgrade
// written by the game takes effect at once. The controller drives the nearest body at or
// above its object.

#include "platform/core/component.h"

namespace gw {

class VehicleController : public Component {
  public:
    float enginePower = 9000;  // newtons of drive at the wheels
    float topSpeed = 8;        // metres a second
    float brakePower = 20000;  // newtons of braking at the wheels
    float maxSteerAngle = 32;  // degrees at the steered wheels

    void Move(float throttle, float steering, bool handBrake);
    // One of the three values at a time, the others kept: for scripts and on-screen pedals.
    void SetThrottle(float throttle) { Move(throttle, steering_, handBrake_); }
    void SetSteering(float steering) { Move(throttle_, steering, handBrake_); }
    void SetHandBrake(bool handBrake) { Move(throttle_, steering_, handBrake); }
    float throttle() const { return throttle_; }
    float steering() const { return steering_; }
    bool handBrake() const { return handBrake_; }
    // Forward speed after the last step, metres a second (negative when reversing).
    float speed() const { return speed_; }
    void ReportSpeed(float speed) { speed_ = speed; }

    void OnEnable() override;
    void OnDisable() override;

  private:
    float throttle_ = 0;
    float steering_ = 0;
    bool handBrake_ = false;
    float speed_ = 0;
};

}  // namespace gw
