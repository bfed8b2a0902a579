/*
 * Translates between key values and their spelled names through one constexpr table whose row
 * index equals the key's numeric value. Going from name to key scans the rows; going from key to
 * name indexes them directly. The direct lookup is right only while the rows follow the
 * enumeration, so a compile-time check guards the order. Both directions read the same rows, so
 * the name returned for a named key converts back to that key.
 */
#include "platform/input/key_code.h"

#include <array>
#include <utility>

namespace gw {
namespace {

using Entry = std::pair<KeyCode, std::string_view>;

// In enumeration order, so a key's name is found by its value.
constexpr std::array<Entry, kKeyCodeCount> kNames{{
    {KeyCode::None, "None"},
    {KeyCode::A, "A"},
    {KeyCode::B, "B"},
    {KeyCode::C, "C"},
    {KeyCode::D, "D"},
    {KeyCode::E, "E"},
    {KeyCode::F, "F"},
    {KeyCode::G, "G"},
    {KeyCode::H, "H"},
    {KeyCode::I, "I"},
    {KeyCode::J, "J"},
    {KeyCode::K, "K"},
    {KeyCode::L, "L"},
    {KeyCode::M, "M"},
    {KeyCode::N, "N"},
    {KeyCode::O, "O"},
    {KeyCode::P, "P"},
    {KeyCode::Q, "Q"},
    {KeyCode::R, "R"},
    {KeyCode::S, "S"},
    {KeyCode::T, "T"},
    {KeyCode::U, "U"},
    {KeyCode::V, "V"},
    {KeyCode::W, "W"},
    {KeyCode::X, "X"},
    {KeyCode::Y, "Y"},
    {KeyCode::Z, "Z"},
    {KeyCode::Alpha0, "Alpha0"},
    {KeyCode::Alpha1, "Alpha1"},
    {KeyCode::Alpha2, "Alpha2"},
    {KeyCode::Alpha3, "Alpha3"},
    {KeyCode::Alpha4, "Alpha4"},
    {KeyCode::Alpha5, "Alpha5"},
    {KeyCode::Alpha6, "Alpha6"},
    {KeyCode::Alpha7, "Alpha7"},
    {KeyCode::Alpha8, "Alpha8"},
    {KeyCode::Alpha9, "Alpha9"},
    {KeyCode::Keypad0, "Keypad0"},
    {KeyCode::Keypad1, "Keypad1"},
    {KeyCode::Keypad2, "Keypad2"},
    {KeyCode::Keypad3, "Keypad3"},
    {KeyCode::Keypad4, "Keypad4"},
    {KeyCode::Keypad5, "Keypad5"},
    {KeyCode::Keypad6, "Keypad6"},
    {KeyCode::Keypad7, "Keypad7"},
    {KeyCode::Keypad8, "Keypad8"},
    {KeyCode::Keypad9, "Keypad9"},
    {KeyCode::UpArrow, "UpArrow"},
    {KeyCode::DownArrow, "DownArrow"},
    {KeyCode::LeftArrow, "LeftArrow"},
    {KeyCode::RightArrow, "RightArrow"},
    {KeyCode::Space, "Space"},
    {KeyCode::Escape, "Escape"},
    {KeyCode::Return, "Return"},
    {KeyCode::Backspace, "Backspace"},
    {KeyCode::Tab, "Tab"},
    {KeyCode::LeftShift, "LeftShift"},
    {KeyCode::RightShift, "RightShift"},
    {KeyCode::LeftControl, "LeftControl"},
    {KeyCode::RightControl, "RightControl"},
    {KeyCode::LeftAlt, "LeftAlt"},
    {KeyCode::RightAlt, "RightAlt"},
    {KeyCode::F1, "F1"},
    {KeyCode::F2, "F2"},
    {KeyCode::F3, "F3"},
    {KeyCode::F4, "F4"},
    {KeyCode::F5, "F5"},
    {KeyCode::F6, "F6"},
    {KeyCode::F7, "F7"},
    {KeyCode::F8, "F8"},
    {KeyCode::F9, "F9"},
    {KeyCode::F10, "F10"},
    {KeyCode::F11, "F11"},
    {KeyCode::F12, "F12"},
}};

// Compares each key's value with its row index. Without the row for B, C (value 3) would sit at
// index 2 and fail. A row missing at the end fails too: the array fills it with value 0, which is
// not its index.
constexpr bool InEnumerationOrder() {
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        if (static_cast<std::size_t>(kNames[i].first) != i) return false;
    }
    return true;
}
static_assert(InEnumerationOrder(), "kNames must list the keys in enumeration order");

}  // namespace

std::optional<KeyCode> KeyCodeFromName(std::string_view name) {
    for (const auto& [key, keyName] : kNames) {
        // No row has an empty name, so an empty input finds nothing. "None" does match and returns
        // KeyCode::None, which callers must tell apart from nullopt.
        if (keyName == name) return key;
    }
    return std::nullopt;
}

std::string_view KeyCodeName(KeyCode key) {
    const auto index = static_cast<std::size_t>(key);
    // The underlying byte can hold values past the table, such as 200, so the index is checked
    // first. The view refers to a string literal and stays valid for the whole run.
    return index < kNames.size() ? kNames[index].second : kNames[0].second;
}

}  // namespace gw
