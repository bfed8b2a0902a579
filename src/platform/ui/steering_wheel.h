#pragma once
// An on-screen steering wheel. A finger pressed on it turns it by the angle it sweeps around
// the wheel's centre (clockwise, to the right, is positive), up to maximumSteeringAngle
// either way. Let go, it turns back toward 0 at wheelReleasedSpeed degrees per second.
// Named input axis ("Horizontal": arrows, A/D, a game controller's stick) turns it too, at
// keyTurnSpeed degrees per second toward axis x maximum, so the wheel works without a
// touch screen; a finger on the wheel wins over the axis.

#include <string>

#include "platform/ui/ui_control.h"

namespace gw {

class SteeringWheel : public UiControl {
  public:
    float maximumSteeringAngle = 200.0f;
    float wheelReleasedSpeed = 350.0f;
    std::string inputAxis;  // empty: fingers only
    float keyTurnSpeed = 500.0f;

    float angle() const { return angle_; }
    // angle / maximumSteeringAngle, in -1..+1.
    float value() const;
    bool isHeld() const { return held_; }
    bool isPressed() const override { return held_; }

    // The spring back runs on unscaled time, so the wheel settles under a paused game too.
    void Update() override;
    void OnPointerDown(const PointerEvent& e) override;
    void OnPointerDrag(const PointerEvent& e) override;
    void OnPointerUp(const PointerEvent&, bool) override { CancelInput(); }
    void CancelInput() override;

  private:
    // Degrees of the finger around the centre; false too near the centre to tell.
    static bool FingerAngle(const PointerEvent& e, float& degrees);

    float angle_ = 0.0f;
    float lastFingerAngle_ = 0.0f;
    bool haveFingerAngle_ = false;
    bool held_ = false;
};

}  // namespace gw
