#pragma once
// Keyboard keys by name. One name table serves scene files, scripts and the window layer,
// so a key written as "LeftShift" in a scene is the key the window reports as LeftShift.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace gw {

// None is the value of an unset key field; it is never held, pressed or released.
// Values outside the enumeration behave as None.
// One row per family of keys.
// clang-format off
enum class KeyCode : std::uint8_t {
    None,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    Keypad0, Keypad1, Keypad2, Keypad3, Keypad4, Keypad5, Keypad6, Keypad7, Keypad8, Keypad9,
    UpArrow, DownArrow, LeftArrow, RightArrow,
    Space, Escape, Return, Backspace, Tab,
    LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,  // F12 stays last: kKeyCodeCount
};
// clang-format on

// Number of key codes, None included; every value below it has a name.
inline constexpr std::size_t kKeyCodeCount = static_cast<std::size_t>(KeyCode::F12) + 1;

// The key spelled exactly so (case-sensitive: "a" and "Up" are not keys).
std::optional<KeyCode> KeyCodeFromName(std::string_view name);
// The key's name; "None" for None and for values outside the enumeration.
std::string_view KeyCodeName(KeyCode key);

}  // namespace gw
