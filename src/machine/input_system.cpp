#include "machine/input_system.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/registry.h"
#include "platform/prefs/prefs.h"

namespace gw {
namespace {

// The on-screen layouts by the value of "ControlType"; other values leave the scene's.
struct ControlLayout {
    int controlType;
    bool wheelShown;
    bool arrowsShown;
    bool wheelSteers;
    bool tiltSteers;
};
constexpr ControlLayout kLayouts[] = {
    {0, true, false, true, false},    // steering wheel
    {1, false, true, false, false},   // left and right arrow buttons
    {3, false, false, false, true}};  // tilting the device

float ThrottleFor(bool reversing) {
    return reversing ? -1.0f : 1.0f;
}

}  // namespace

void InputSystem::Start() {
    StartCoroutine(Creation());
}

Routine InputSystem::Creation() {
    hornComponent = GetComponent<Horn>();
    camManager = GetComponent<CameraSwitcher>();
    ApplyControlLayouts();
    // The driving model may be created during this first frame; look for it at its end.
    co_await WaitForEndOfFrame{};
    controller = engine().FindObjectOfType<VehicleController>();
    controllType = InputType::Mobile;
}

void InputSystem::ApplyControlLayouts() {
    for (const ControlLayout& layout : kLayouts) {
        if (engine().prefs().GetInt("ControlType") != layout.controlType) continue;
        if (sWheel) sWheel->SetActive(layout.wheelShown);
        if (arrowKeys) arrowKeys->SetActive(layout.arrowsShown);
        if (layout.wheelSteers) sWheelControl = true;
        if (layout.tiltSteers) accelInput = true;
    }
}

void InputSystem::Update() {
    if (!controller) return;
    if (accelInput) {
        TiltSteering();
        // No on-screen control carries the steering keys in this layout: a held key, the
        // D-pad or the stick wins over the tilt.
        const float keys = engine().input().GetAxis("Horizontal");
        if (keys != 0.0f) steerInput = keys;
    }
    // The wheel wins over tilt when both are on.
    if (sWheelControl && steeringWheel) steerInput = steeringWheel->value();
    if (controllType == InputType::Keyboard) KeyboardDriving();
    controller->Move(motorInput, steerInput, handBrake);
}

void InputSystem::TiltSteering() {
    const float dt = Time::deltaTime();
    // A zero smoothing time means no smoothing, not a division by zero.
    const float t = accelSmooth > 0 ? std::clamp(dt / accelSmooth, 0.0f, 1.0f) : 1.0f;
    curAc += (engine().input().acceleration() - curAc) * t;
    GetAxisH = steerInput = std::clamp(accelSensibility * curAc.x, -1.0f, 1.0f);
}

void InputSystem::KeyboardDriving() {
    const Input& input = engine().input();
    const float vertical = input.GetAxis("Vertical");
    motorInput = vertical > 0 ? ThrottleFor(reversing) : 0.0f;
    steerInput = input.GetAxis("Horizontal");
    // Pulling back brakes; driving backwards needs reverse.
    handBrake = input.GetKey(KeyCode::Space) || vertical < 0;
    if (input.GetKeyDown(KeyCode::R)) FlipReversing();
    if (hornComponent) {
        if (input.GetKey(KeyCode::H)) hornComponent->HornOn();
        // Letting go of the hand brake sounds the air brake too.
        if (input.GetKeyUp(KeyCode::H) || input.GetKeyUp(KeyCode::Space)) hornComponent->HornOff();
    }
    if (camManager && input.GetKeyDown(KeyCode::C)) camManager->NextCamera();
}

void InputSystem::Throttle() {
    motorInput = ThrottleFor(reversing);
}

void InputSystem::ThrottleRelease() {
    if (controllType == InputType::Mobile) motorInput = 0;
}

void InputSystem::Steer(bool state) {
    const float t = std::clamp(Time::deltaTime() * 10.0f, 0.0f, 1.0f);
    // std::lerp lands exactly on the side at t = 1.
    steerInput = std::lerp(steerInput, state ? 1.0f : -1.0f, t);
}

void InputSystem::SteerRelease() {
    if (controllType == InputType::Mobile) steerInput = 0;
}

void InputSystem::Brake(bool state) {
    handBrake = state;
}

void InputSystem::ToggleReversing() {
    FlipReversing();
}

void InputSystem::FlipReversing() {
    // A held throttle keeps its sign until Throttle is called again.
    reversing = !reversing;
    if (reverseImage) reverseImage->sprite = reversing ? reverseOnSprite : reverseOffSprite;
}

GW_REGISTER_COMPONENT(InputSystem) {
    t.field("controllType", &InputSystem::controllType)
        .field("controller", &InputSystem::controller)
        .field("motorInput", &InputSystem::motorInput)
        .field("steerInput", &InputSystem::steerInput)
        .field("handBrake", &InputSystem::handBrake)
        .field("reversing", &InputSystem::reversing)
        .field("reverseImage", &InputSystem::reverseImage)
        .field("reverseOffSprite", &InputSystem::reverseOffSprite)
        .field("reverseOnSprite", &InputSystem::reverseOnSprite)
        .field("steeringWheel", &InputSystem::steeringWheel)
        .field("sWheelControl", &InputSystem::sWheelControl)
        .field("sWheel", &InputSystem::sWheel)
        .field("arrowKeys", &InputSystem::arrowKeys)
        .field("accelSensibility", &InputSystem::accelSensibility)
        .field("accelSmooth", &InputSystem::accelSmooth)
        .field("curAc", &InputSystem::curAc)
        .field("GetAxisH", &InputSystem::GetAxisH)
        .field("accelInput", &InputSystem::accelInput)
        .field("hornComponent", &InputSystem::hornComponent)
        .field("camManager", &InputSystem::camManager);
    t.op("Throttle", &InputSystem::Throttle)
        .op("ThrottleRelease", &InputSystem::ThrottleRelease)
        .op("Steer", &InputSystem::Steer)
        .op("SteerRelease", &InputSystem::SteerRelease)
        .op("Brake", &InputSystem::Brake)
        .op("ToggleReversing", &InputSystem::ToggleReversing);
}

}  // namespace gw
