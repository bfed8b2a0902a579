#pragma once
// How SDL's devices read as the engine's input: the one table from keyboard scancodes to
// KeyCode, the gamepad controls that press keys (so on-screen controls bound to keys work
// from a pad), and the conversions of positions, sticks, wheels and the accelerometer.
// Plain functions of their arguments, so all of it is tested without a window.

#include <SDL2/SDL.h>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/input/key_code.h"
#include "platform/input/pad_button.h"

namespace gw {

// Keys are read by their place on the keyboard (scancodes), so W A S D drive on every
// layout. None for keys the game has no name for.
KeyCode KeyFromScancode(SDL_Scancode scancode);

// A pad's buttons and triggers by the key map's names (the key map, or DefaultPadKey without
// one, says which keys they press); None for the guide button and the other axes.
PadButton PadFromControllerButton(SDL_GameControllerButton button);
PadButton PadFromControllerTrigger(SDL_GameControllerAxis axis);

// Share of the stick's travel around its centre that reads as zero: worn sticks rest a
// little off centre and would otherwise creep the machine along.
inline constexpr float kStickDeadZone = 0.2f;
// A trigger presses its key past this share of its travel and lets go below the lower one,
// so a finger resting near the threshold does not flicker the key.
inline constexpr float kTriggerPress = 0.5f;
inline constexpr float kTriggerRelease = 0.35f;

// An SDL axis reading (-32768..32767) as -1..+1.
float ControllerAxisValue(Sint16 raw);
// A radial dead zone: inside it the stick reads (0, 0); beyond it the remaining travel is
// spread over 0..1 in the same direction, so the response starts without a jump. The
// result's length is at most 1.
glm::vec2 ApplyDeadZone(glm::vec2 stick, float deadZone = kStickDeadZone);
// The left stick in SDL's axes (y grows downwards) as "Horizontal" and "Vertical" (up is +1).
glm::vec2 StickAxes(Sint16 x, Sint16 y);
bool TriggerHeld(bool wasHeld, float value);

// "Mouse X" / "Mouse Y" per window point moved, and "Mouse ScrollWheel" per wheel notch:
// the scale of the engines the game's camera speeds were tuned on.
inline constexpr float kMouseAxisPerPoint = 0.1f;
inline constexpr float kScrollPerNotch = 0.1f;

// Where things are on the window. SDL reports the mouse in window points from the top-left
// corner and fingers as 0..1 shares of the window; the engine wants drawable pixels (the
// UI's screen) from the bottom-left corner, y up.
struct ScreenMapping {
    glm::ivec2 window{1, 1};    // points
    glm::ivec2 drawable{1, 1};  // pixels; larger than window on high-DPI screens

    glm::vec2 FromWindowPoint(glm::vec2 point) const;
    glm::vec2 FromWindowShare(glm::vec2 share) const;
};

// Mouse motion in window points (SDL: y down) as the "Mouse X" / "Mouse Y" deltas (y up).
glm::vec2 MouseAxesFromMotion(glm::vec2 motionPoints);
// Wheel notches (positive away from the player, or toward them with a flipped wheel) as
// "Mouse ScrollWheel".
float ScrollFromWheel(float notches, bool flipped);

// SDL's accelerometer reads m/s² with gravity pointing away from the earth; the engine
// reads units of gravity with gravity pointing toward it, so a phone lying face up reads
// (0, 0, -1) and tipping its right edge down steers right (+x).
glm::vec3 AccelerationFromSensor(const float data[3]);

}  // namespace gw
