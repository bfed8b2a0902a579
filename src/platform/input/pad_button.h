#pragma once
// A game controller's buttons and triggers by name, as the key map binds them. The window
// layer reports the pad's controls as these; the key map (or, without one, the built-in
// table below) turns them into the keys the game reads.

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/input/key_code.h"

namespace gw {

// clang-format off
enum class PadButton : std::uint8_t {
    None,
    A, B, X, Y, Back, Start, LeftShoulder, RightShoulder, LeftStick, RightStick,
    DPadUp, DPadDown, DPadLeft, DPadRight, LeftTrigger, RightTrigger,  // RightTrigger last
};
// clang-format on

inline constexpr std::size_t kPadButtonCount =
    static_cast<std::size_t>(PadButton::RightTrigger) + 1;

// The button spelled exactly so ("A", "DPadUp", "LeftTrigger"); None is not a button.
std::optional<PadButton> PadButtonFromName(std::string_view name);
std::string_view PadButtonName(PadButton button);
// How the player sees it: "A", "LB", "RT", "D-pad up".
std::string_view PadButtonLabel(PadButton button);

// The key a button presses when no key map says otherwise: A Space (hand brake), B and Start
// Escape, X R (reverse), Y C (camera), left shoulder H (horn), right shoulder RightShift, Back
// Tab (the arm panel), the D-pad the arrow keys, the right trigger UpArrow (throttle), the
// left one DownArrow (brake). None for the rest.
KeyCode DefaultPadKey(PadButton button);

}  // namespace gw
