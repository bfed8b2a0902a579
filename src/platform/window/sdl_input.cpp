/*
 * Converts what SDL reports for keys, pads, mouse, touch and motion sensors into the engine's own
 * keys, buttons and units. The functions keep no state, so TriggerHeld needs its last answer
 * handed back by the caller. Stick values go through ControllerAxisValue, then ApplyDeadZone, and
 * are turned upright last; window points become shares of the window and then pixels. SDL's y
 * grows downwards and the engine's upwards, which is why y changes sign or is taken from 1 in
 * several places.
 */
#include "platform/window/sdl_input.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include <glm/geometric.hpp>

namespace gw {
namespace {

using ScanEntry = std::pair<SDL_Scancode, KeyCode>;

// clang-format off
constexpr std::array kScancodes{
    ScanEntry{SDL_SCANCODE_A, KeyCode::A}, ScanEntry{SDL_SCANCODE_B, KeyCode::B},
    ScanEntry{SDL_SCANCODE_C, KeyCode::C}, ScanEntry{SDL_SCANCODE_D, KeyCode::D},
    ScanEntry{SDL_SCANCODE_E, KeyCode::E}, ScanEntry{SDL_SCANCODE_F, KeyCode::F},
    ScanEntry{SDL_SCANCODE_G, KeyCode::G}, ScanEntry{SDL_SCANCODE_H, KeyCode::H},
    ScanEntry{SDL_SCANCODE_I, KeyCode::I}, ScanEntry{SDL_SCANCODE_J, KeyCode::J},
    ScanEntry{SDL_SCANCODE_K, KeyCode::K}, ScanEntry{SDL_SCANCODE_L, KeyCode::L},
    ScanEntry{SDL_SCANCODE_M, KeyCode::M}, ScanEntry{SDL_SCANCODE_N, KeyCode::N},
    ScanEntry{SDL_SCANCODE_O, KeyCode::O}, ScanEntry{SDL_SCANCODE_P, KeyCode::P},
    ScanEntry{SDL_SCANCODE_Q, KeyCode::Q}, ScanEntry{SDL_SCANCODE_R, KeyCode::R},
    ScanEntry{SDL_SCANCODE_S, KeyCode::S}, ScanEntry{SDL_SCANCODE_T, KeyCode::T},
    ScanEntry{SDL_SCANCODE_U, KeyCode::U}, ScanEntry{SDL_SCANCODE_V, KeyCode::V},
    ScanEntry{SDL_SCANCODE_W, KeyCode::W}, ScanEntry{SDL_SCANCODE_X, KeyCode::X},
    ScanEntry{SDL_SCANCODE_Y, KeyCode::Y}, ScanEntry{SDL_SCANCODE_Z, KeyCode::Z},
    ScanEntry{SDL_SCANCODE_0, KeyCode::Alpha0}, ScanEntry{SDL_SCANCODE_1, KeyCode::Alpha1},
    ScanEntry{SDL_SCANCODE_2, KeyCode::Alpha2}, ScanEntry{SDL_SCANCODE_3, KeyCode::Alpha3},
    ScanEntry{SDL_SCANCODE_4, KeyCode::Alpha4}, ScanEntry{SDL_SCANCODE_5, KeyCode::Alpha5},
    ScanEntry{SDL_SCANCODE_6, KeyCode::Alpha6}, ScanEntry{SDL_SCANCODE_7, KeyCode::Alpha7},
    ScanEntry{SDL_SCANCODE_8, KeyCode::Alpha8}, ScanEntry{SDL_SCANCODE_9, KeyCode::Alpha9},
    ScanEntry{SDL_SCANCODE_KP_0, KeyCode::Keypad0}, ScanEntry{SDL_SCANCODE_KP_1, KeyCode::Keypad1},
    ScanEntry{SDL_SCANCODE_KP_2, KeyCode::Keypad2}, ScanEntry{SDL_SCANCODE_KP_3, KeyCode::Keypad3},
    ScanEntry{SDL_SCANCODE_KP_4, KeyCode::Keypad4}, ScanEntry{SDL_SCANCODE_KP_5, KeyCode::Keypad5},
    ScanEntry{SDL_SCANCODE_KP_6, KeyCode::Keypad6}, ScanEntry{SDL_SCANCODE_KP_7, KeyCode::Keypad7},
    ScanEntry{SDL_SCANCODE_KP_8, KeyCode::Keypad8}, ScanEntry{SDL_SCANCODE_KP_9, KeyCode::Keypad9},
    ScanEntry{SDL_SCANCODE_UP, KeyCode::UpArrow}, ScanEntry{SDL_SCANCODE_DOWN, KeyCode::DownArrow},
    ScanEntry{SDL_SCANCODE_LEFT, KeyCode::LeftArrow},
    ScanEntry{SDL_SCANCODE_RIGHT, KeyCode::RightArrow},
    ScanEntry{SDL_SCANCODE_SPACE, KeyCode::Space}, ScanEntry{SDL_SCANCODE_ESCAPE, KeyCode::Escape},
    ScanEntry{SDL_SCANCODE_RETURN, KeyCode::Return},
    ScanEntry{SDL_SCANCODE_KP_ENTER, KeyCode::Return},  // either Enter confirms
    ScanEntry{SDL_SCANCODE_BACKSPACE, KeyCode::Backspace}, ScanEntry{SDL_SCANCODE_TAB, KeyCode::Tab},
    ScanEntry{SDL_SCANCODE_LSHIFT, KeyCode::LeftShift},
    ScanEntry{SDL_SCANCODE_RSHIFT, KeyCode::RightShift},
    ScanEntry{SDL_SCANCODE_LCTRL, KeyCode::LeftControl},
    ScanEntry{SDL_SCANCODE_RCTRL, KeyCode::RightControl},
    ScanEntry{SDL_SCANCODE_LALT, KeyCode::LeftAlt}, ScanEntry{SDL_SCANCODE_RALT, KeyCode::RightAlt},
    ScanEntry{SDL_SCANCODE_F1, KeyCode::F1}, ScanEntry{SDL_SCANCODE_F2, KeyCode::F2},
    ScanEntry{SDL_SCANCODE_F3, KeyCode::F3}, ScanEntry{SDL_SCANCODE_F4, KeyCode::F4},
    ScanEntry{SDL_SCANCODE_F5, KeyCode::F5}, ScanEntry{SDL_SCANCODE_F6, KeyCode::F6},
    ScanEntry{SDL_SCANCODE_F7, KeyCode::F7}, ScanEntry{SDL_SCANCODE_F8, KeyCode::F8},
    ScanEntry{SDL_SCANCODE_F9, KeyCode::F9}, ScanEntry{SDL_SCANCODE_F10, KeyCode::F10},
    ScanEntry{SDL_SCANCODE_F11, KeyCode::F11}, ScanEntry{SDL_SCANCODE_F12, KeyCode::F12},
};
// clang-format on

}  // namespace

// Scancodes name a key's place on the keyboard, not its letter, so W, A, S and D stay together on
// other layouts. A key that is not in the table gives None.
KeyCode KeyFromScancode(SDL_Scancode scancode) {
    for (const auto& [code, key] : kScancodes) {
        if (code == scancode) return key;
    }
    return KeyCode::None;
}

// The triggers are missing here because SDL reports them as axes; PadFromControllerTrigger handles
// those.
PadButton PadFromControllerButton(SDL_GameControllerButton button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A:
            return PadButton::A;
        case SDL_CONTROLLER_BUTTON_B:
            return PadButton::B;
        case SDL_CONTROLLER_BUTTON_X:
            return PadButton::X;
        case SDL_CONTROLLER_BUTTON_Y:
            return PadButton::Y;
        case SDL_CONTROLLER_BUTTON_BACK:
            return PadButton::Back;
        case SDL_CONTROLLER_BUTTON_START:
            return PadButton::Start;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            return PadButton::LeftShoulder;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            return PadButton::RightShoulder;
        case SDL_CONTROLLER_BUTTON_LEFTSTICK:
            return PadButton::LeftStick;
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK:
            return PadButton::RightStick;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return PadButton::DPadUp;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return PadButton::DPadDown;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return PadButton::DPadLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return PadButton::DPadRight;
        // Buttons without a counterpart, such as the guide button, end up here.
        default:
            return PadButton::None;
    }
}

// Lets a trigger count as a button, with TriggerHeld deciding when it is down. The stick axes give
// None.
PadButton PadFromControllerTrigger(SDL_GameControllerAxis axis) {
    switch (axis) {
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
            return PadButton::RightTrigger;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
            return PadButton::LeftTrigger;
        default:
            return PadButton::None;
    }
}

// Dividing by 32767 makes a full push to the positive side exactly 1; -32768 would then give about
// -1.00003, hence the limit. Zero stays exactly zero.
float ControllerAxisValue(Sint16 raw) {
    // The negative side has one step more than the positive one.
    return std::max(static_cast<float>(raw) / 32767.0f, -1.0f);
}

// Works on the stick's distance from the centre rather than on each axis, so its direction is
// kept. What lies beyond the zone is stretched to start from 0, without a jump at the edge: with a
// zone of 0.2, (0.6, 0) becomes (0.5, 0). The zone must be at least 0 and below 1, or the
// divisions can fail.
glm::vec2 ApplyDeadZone(glm::vec2 stick, float deadZone) {
    const float length = glm::length(stick);
    if (!(length > deadZone)) return glm::vec2(0.0f);  // NaN reads as centred too
    // The corner of a square range is farther than 1 from the centre; the cap turns (1, 1) into
    // about (0.71, 0.71), so diagonals are no faster.
    const float scaled = std::min((length - deadZone) / (1.0f - deadZone), 1.0f);
    return stick * (scaled / length);
}

// SDL gives a stick pushed up as negative y, so a raw y of -32768 comes out as 1. Flipping after
// the dead zone changes nothing in the length.
glm::vec2 StickAxes(Sint16 x, Sint16 y) {
    const glm::vec2 axes = ApplyDeadZone({ControllerAxisValue(x), ControllerAxisValue(y)});
    return {axes.x, -axes.y};
}

// Pressing and releasing have levels of their own. With the press level the higher one, a value
// between them keeps the last answer, so a trigger resting near one level does not flicker.
bool TriggerHeld(bool wasHeld, float value) {
    return wasHeld ? value >= kTriggerRelease : value >= kTriggerPress;
}

// Window points and drawable pixels differ on high-density screens, so the way goes through
// shares. With an 800 by 600 window and a 1600 by 1200 drawable, (200, 150) is the share (0.25,
// 0.25) and the pixel (400, 900).
glm::vec2 ScreenMapping::FromWindowPoint(glm::vec2 point) const {
    // At least 1, so a window without a size does not divide by zero.
    const glm::vec2 share = point / glm::vec2(std::max(window.x, 1), std::max(window.y, 1));
    return FromWindowShare(share);
}

// Takes a share from the top left, the form in which SDL gives touches, and returns pixels from
// the bottom left. Shares outside 0 to 1 are not limited and give points off the screen.
glm::vec2 ScreenMapping::FromWindowShare(glm::vec2 share) const {
    const glm::vec2 size(drawable);
    return {share.x * size.x, (1.0f - share.y) * size.y};
}

// A motion is a difference, so flipping y needs only the sign and not the window's height.
glm::vec2 MouseAxesFromMotion(glm::vec2 motionPoints) {
    return glm::vec2(motionPoints.x, -motionPoints.y) * kMouseAxisPerPoint;
}

// SDL marks a wheel whose direction the system has reversed; turning the sign back gives both
// kinds the same meaning.
float ScrollFromWheel(float notches, bool flipped) {
    return (flipped ? -notches : notches) * kScrollPerNotch;
}

// SDL's accelerometer gives metres per second squared and, at rest, points away from the ground.
// The result is in units of gravity and points towards it: a device at rest reading (0, 9.80665,
// 0) gives (0, -1, 0). `data` must hold three values.
glm::vec3 AccelerationFromSensor(const float data[3]) {
    return -glm::vec3(data[0], data[1], data[2]) / SDL_STANDARD_GRAVITY;
}

}  // namespace gw
