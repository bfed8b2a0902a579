/*
 * Parses key chords from text, matches them against held keys and turns them into names or player
 * labels. Parsing builds through Of, which keeps a lone key in first; matching uses the key set,
 * where order is lost.
 */
#include "platform/input/key_chord.h"

#include <utility>

namespace gw {

KeyChord KeyChord::Of(KeyCode a, KeyCode b) {
    // A lone key must sit in first, the only slot empty() looks at: Of(None, Q) becomes {Q, None}.
    if (a == KeyCode::None) std::swap(a, b);
    return {a, b};
}

KeySet KeyChord::keys() const {
    KeySet set;
    for (KeyCode key : {first, second}) {
        if (key != KeyCode::None) set.set(static_cast<std::size_t>(key));
    }
    return set;
}

bool KeyChord::HeldIn(const KeySet& held) const {
    const KeySet mine = keys();
    // Other held keys don't matter; any() is needed because an empty set would match whatever is
    // held.
    return mine.any() && (mine & held) == mine;
}

std::optional<KeyChord> ParseKeyChord(std::string_view text) {
    const auto plus = text.find('+');
    // Without a '+', plus is npos and substr yields the whole text.
    const auto a = KeyCodeFromName(text.substr(0, plus));
    if (!a || *a == KeyCode::None) return std::nullopt;
    if (plus == std::string_view::npos) return KeyChord::Of(*a);
    const auto b = KeyCodeFromName(text.substr(plus + 1));
    if (!b || *b == KeyCode::None || *b == *a) return std::nullopt;
    return KeyChord::Of(*a, *b);
}

std::string KeyChordName(const KeyChord& chord) {
    std::string name(KeyCodeName(chord.first));
    if (chord.second != KeyCode::None) name += "+" + std::string(KeyCodeName(chord.second));
    return name;
}

std::string KeyLabel(KeyCode key) {
    const std::string_view name = KeyCodeName(key);
    if (name.starts_with("Alpha")) return std::string(name.substr(5));
    if (name.starts_with("Keypad")) return "Num " + std::string(name.substr(6));
    if (name.ends_with("Arrow")) return std::string(name.substr(0, name.size() - 5));
    if (key == KeyCode::Escape) return "Esc";
    // "LeftShift" reads "Left Shift".
    std::string label;
    for (const char c : name) {
        // Names of three characters or fewer stay unsplit, and the first letter never gets a space
        // before it.
        if (!label.empty() && c >= 'A' && c <= 'Z' && name.size() > 3) label += ' ';
        label += c;
    }
    return label;
}

std::string KeyChordLabel(const KeyChord& chord) {
    if (chord.empty()) return "";
    std::string label = KeyLabel(chord.first);
    if (chord.second != KeyCode::None) label += " + " + KeyLabel(chord.second);
    return label;
}

}  // namespace gw
