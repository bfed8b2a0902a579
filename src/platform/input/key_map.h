#pragma once
// The player's bindings: which physical keys and pad buttons hold the keys the game reads.
//
// Every action names the keys the game's data reads for it (`keys`, the shipped names:
// "UpArrow", the three-key scheme's "Alpha7+Q"), the keyboard chords and pad buttons that
// hold them (`keyboard`, `pad`) and the context it is read in. Translating a frame's physical
// state in a context holds each active action's `keys` while one of its bindings is held;
// a physical key that no active action uses, binds or reads passes on as itself (F-keys,
// typing a name). So the scene data keeps the default names, and a rebound key reaches the
// on-screen controls and the machine's key fields alike, while the old key does nothing.
//
// The contexts are names from the actions' data ("driving", "menus"); an action of the
// context "always" is active in all of them. Fixed actions (pause) are never rebound, and
// nothing else may take their keys or buttons. Actions of one context that read the same keys
// (the same joint key of two machines) are one binding: rebinding one rebinds them all.

#include <bitset>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/key_chord.h"
#include "platform/input/pad_button.h"

namespace gw {

using PadSet = std::bitset<kPadButtonCount>;

inline constexpr std::string_view kEveryContext = "always";
// Bindings an action holds at most, on each side.
inline constexpr std::size_t kMaxBindings = 2;

struct KeyAction {
    std::string id;       // names the action in the player's file
    std::string label;    // the player's words: "Boom up"
    std::string group;    // the controls screen's heading: "Digging arm"
    std::string context;  // where it is read
    bool fixed = false;
    KeyChord keys;  // what the game reads
    std::vector<KeyChord> defaultKeyboard, keyboard;
    std::vector<PadButton> defaultPad, pad;
};

class KeyMap {
  public:
    // Every action starts on its defaults.
    KeyMap(std::vector<KeyAction> actions, std::string defaultContext);

    const std::vector<KeyAction>& actions() const { return actions_; }
    // The context read when no object asks for one.
    const std::string& defaultContext() const { return defaultContext_; }
    // The index of the action with this id, or -1.
    int Find(std::string_view id) const;

    // The keys the game reads while `physical` keys and `pad` buttons are held in `context`.
    KeySet Translate(const KeySet& physical, const PadSet& pad, std::string_view context) const;

    enum class Outcome {
        Bound,    // the binding was free
        Swapped,  // `other` held it and now holds the action's previous first binding
        Refused,  // `other` (a fixed action, or one whose chord shares a key with it) keeps it
    };
    struct Result {
        Outcome outcome = Outcome::Bound;
        int other = -1;
    };
    // Makes the chord or button the action's only binding on that side.
    Result BindKeyboard(std::size_t action, KeyChord chord);
    Result BindPad(std::size_t action, PadButton button);
    void RestoreDefaults();
    bool AllDefault() const;
    // Sets an action's bindings as they are, with no check: for a reader that checks the
    // whole map afterwards.
    void SetBindings(std::size_t action, std::vector<KeyChord> keyboard,
                     std::vector<PadButton> pad);

    // The first action of a shared context (other than `self`, `ignored` and their siblings)
    // with a binding that clashes with `chord`: the same chord, or one whose keys hold the
    // other's; -1 when there is none. `sameChord` says whether it is the very chord.
    int KeyboardClash(std::size_t self, const KeyChord& chord, int ignored, bool& sameChord) const;
    int PadClash(std::size_t self, PadButton button, int ignored) const;

  private:
    bool Unrelated(std::size_t self, std::size_t other, int ignored) const;
    // Gives the action's bindings to the actions that read the same keys.
    void CopyToSiblings(std::size_t action);

    std::vector<KeyAction> actions_;
    std::string defaultContext_;
};

bool ActiveIn(const KeyAction& action, std::string_view context);

}  // namespace gw
