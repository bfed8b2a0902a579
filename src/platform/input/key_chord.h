#pragma once
// One key, or two held together, as a key map binds them: "UpArrow", "Alpha7+Q". The keys
// keep the order they were given in for showing ("7 + Q": the part first, then the way it
// moves); "Q+Alpha7" and "Alpha7+Q" are the same chord.

#include <bitset>
#include <optional>
#include <string>
#include <string_view>

#include "platform/input/key_code.h"

namespace gw {

using KeySet = std::bitset<kKeyCodeCount>;

struct KeyChord {
    KeyCode first = KeyCode::None;
    KeyCode second = KeyCode::None;  // None for a single key

    static KeyChord Of(KeyCode a, KeyCode b = KeyCode::None);
    bool empty() const { return first == KeyCode::None; }
    KeySet keys() const;
    // Every key of the chord is in `held`; an empty chord is never held.
    bool HeldIn(const KeySet& held) const;
    bool operator==(const KeyChord& other) const { return keys() == other.keys(); }
};

// "A" or "A+B" of key names; nullopt for anything else (None, the same key twice, spaces).
std::optional<KeyChord> ParseKeyChord(std::string_view text);
std::string KeyChordName(const KeyChord& chord);
// How the player sees it: "7 + Q", "Up", "Left Shift".
std::string KeyChordLabel(const KeyChord& chord);
std::string KeyLabel(KeyCode key);

}  // namespace gw
