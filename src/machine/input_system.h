#pragma once
// The driving input: turns the player's controls into throttle, steering and hand brake and
// hands them to the vehicle driving model every frame. The on-screen layout (steering
// wheel, arrow buttons or tilt) comes from "ControlType"; the on-screen pedals and buttons
// call the public operations; the keyboard path drives only while the mode is Keyboard. In
// the tilt layout, where no on-screen control carries them, the steering keys and the
// pad's stick steer while held.

#include <glm/vec3.hpp>

#include "machine/input_type.h"
#include "platform/audio/horn.h"
#include "platform/core/assets.h"
#include "platform/core/component.h"
#include "platform/core/prefab.h"
#include "platform/physics/vehicle_controller.h"
#include "platform/render/camera_switcher.h"
#include "platform/ui/steering_wheel.h"
#include "platform/ui/ui_image.h"

namespace gw {

class InputSystem : public Component, public DrivingInputMode {
  public:
    InputType controllType = InputType::Keyboard;
    Handle<VehicleController> controller;
    float motorInput = 0;  // +1 forward, -1 backward
    float steerInput = 0;  // -1 full left .. +1 full right
    bool handBrake = false;
    bool reversing = false;  // throttle gives -1 instead of +1
    Handle<UiImage> reverseImage;
    AssetRef<Sprite> reverseOffSprite;
    AssetRef<Sprite> reverseOnSprite;
    Handle<SteeringWheel> steeringWheel;
    bool sWheelControl = false;
    Handle<GameObject> sWheel;
    Handle<GameObject> arrowKeys;
    float accelSensibility = 10;  // tilt to steering gain
    float accelSmooth = 0.5f;     // seconds
    glm::vec3 curAc{0.0f};        // smoothed acceleration, in units of gravity
    float GetAxisH = 0;           // the last steering value from tilt
    bool accelInput = false;
    Handle<Horn> hornComponent;         // found on this object at creation
    Handle<CameraSwitcher> camManager;  // found on this object at creation

    void Throttle();
    void ThrottleRelease();
    void Steer(bool state);
    void SteerRelease();
    void Brake(bool state);
    void ToggleReversing();

    InputType inputType() const override { return controllType; }

    void Start() override;
    void Update() override;

  private:
    Routine Creation();
    void ApplyControlLayouts();
    void TiltSteering();
    void KeyboardDriving();
    void FlipReversing();
};

}  // namespace gw
