/*
 * Answers questions about pad buttons from one constant table: names are found by searching it,
 * buttons by using their value as the index. A new button needs its row at the matching position,
 * or the lookups by value return another button's data.
 */
#include "platform/input/pad_button.h"

#include <array>

namespace gw {
namespace {

struct Entry {
    PadButton button;
    std::string_view name, label;
    KeyCode key;
};

// In enumeration order, so a button's entry is found by its value.
constexpr std::array<Entry, kPadButtonCount> kButtons{{
    {PadButton::None, "None", "", KeyCode::None},
    {PadButton::A, "A", "A", KeyCode::Space},
    {PadButton::B, "B", "B", KeyCode::Escape},
    {PadButton::X, "X", "X", KeyCode::R},
    {PadButton::Y, "Y", "Y", KeyCode::C},
    {PadButton::Back, "Back", "Back", KeyCode::Tab},
    {PadButton::Start, "Start", "Start", KeyCode::Escape},
    {PadButton::LeftShoulder, "LeftShoulder", "LB", KeyCode::H},
    {PadButton::RightShoulder, "RightShoulder", "RB", KeyCode::RightShift},
    {PadButton::LeftStick, "LeftStick", "L3", KeyCode::None},
    {PadButton::RightStick, "RightStick", "R3", KeyCode::F},
    {PadButton::DPadUp, "DPadUp", "D-pad up", KeyCode::UpArrow},
    {PadButton::DPadDown, "DPadDown", "D-pad down", KeyCode::DownArrow},
    {PadButton::DPadLeft, "DPadLeft", "D-pad left", KeyCode::LeftArrow},
    {PadButton::DPadRight, "DPadRight", "D-pad right", KeyCode::RightArrow},
    {PadButton::LeftTrigger, "LeftTrigger", "LT", KeyCode::DownArrow},
    {PadButton::RightTrigger, "RightTrigger", "RT", KeyCode::UpArrow},
}};

// A value outside the enumeration gets the None row: name "None", an empty label and no key.
const Entry& EntryOf(PadButton button) {
    const auto index = static_cast<std::size_t>(button);
    return index < kButtons.size() ? kButtons[index] : kButtons[0];
}

}  // namespace

// The None row is skipped, so the text "None" gives nullopt just like an unknown name.
std::optional<PadButton> PadButtonFromName(std::string_view name) {
    for (const Entry& e : kButtons) {
        if (e.button != PadButton::None && e.name == name) return e.button;
    }
    return std::nullopt;
}

std::string_view PadButtonName(PadButton button) {
    return EntryOf(button).name;
}

std::string_view PadButtonLabel(PadButton button) {
    return EntryOf(button).label;
}

// Not reversible: B and Start both give Escape, so a key does not identify its button.
KeyCode DefaultPadKey(PadButton button) {
    return EntryOf(button).key;
}

}  // namespace gw
