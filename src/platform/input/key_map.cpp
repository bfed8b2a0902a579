/*
 * Turns held physical keys and pad buttons into the keys the game reads, and edits the bindings
 * that decide this. Translate only reads the bindings. BindKeyboard and BindPad first search for a
 * clash, then refuse, swap or bind, and finally copy the changed bindings to the siblings. Both
 * searches filter actions through Unrelated. Indices are positions in actions_, whose size and
 * order no method changes.
 */
#include "platform/input/key_map.h"

#include <algorithm>
#include <utility>

namespace gw {
namespace {

// Sharing does not carry over: "driving" and "menus" both share with "always" but not with each
// other, so those two may use the same key.
bool SharesContext(const KeyAction& a, const KeyAction& b) {
    return a.context == b.context || a.context == kEveryContext || b.context == kEveryContext;
}

// The contexts must match exactly, so an "always" action is no sibling of a "driving" one that
// reads the same keys. An action is its own sibling here; callers rule that out themselves.
bool Siblings(const KeyAction& a, const KeyAction& b) {
    return a.context == b.context && a.keys == b.keys;
}

// One chord's keys all among the other's: holding the larger one holds the smaller too.
bool Clash(const KeyChord& a, const KeyChord& b) {
    // Alpha7+Q against Q has Q in common, which is all of the second chord: a clash. Alpha7+Q
    // against Alpha7+E has only Alpha7 in common, all of neither, so both may be bound.
    const KeySet ka = a.keys(), kb = b.keys();
    return (ka & kb) == ka || (ka & kb) == kb;
}

template <class T>
void Replace(std::vector<T>& list, const T& from, const T* to) {
    const auto found = std::find(list.begin(), list.end(), from);
    if (found == list.end()) return;
    // A replacement already in the list is not added twice: replacing Q by E in [Q, E] leaves [E].
    // A null `to` just removes the entry.
    if (to && std::find(list.begin(), list.end(), *to) == list.end()) {
        *found = *to;
    } else {
        list.erase(found);
    }
}

}  // namespace

bool ActiveIn(const KeyAction& action, std::string_view context) {
    return action.context == context || action.context == kEveryContext;
}

KeyMap::KeyMap(std::vector<KeyAction> actions, std::string defaultContext)
    : actions_(std::move(actions)), defaultContext_(std::move(defaultContext)) {
    // Overwrites whatever current bindings the passed actions carried.
    RestoreDefaults();
}

int KeyMap::Find(std::string_view id) const {
    for (std::size_t i = 0; i < actions_.size(); ++i) {
        if (actions_[i].id == id) return static_cast<int>(i);
    }
    return -1;
}

KeySet KeyMap::Translate(const KeySet& physical, const PadSet& pad,
                         std::string_view context) const {
    KeySet read, used;
    for (const KeyAction& action : actions_) {
        if (!ActiveIn(action, context)) continue;
        // Marked whether or not the action is held, as are the default chords below. With UpArrow
        // rebound to W, holding W gives UpArrow, while holding the physical UpArrow gives nothing.
        used |= action.keys.keys();
        bool held = false;
        for (const KeyChord& chord : action.defaultKeyboard) used |= chord.keys();
        for (const KeyChord& chord : action.keyboard) {
            used |= chord.keys();
            held = held || chord.HeldIn(physical);
        }
        for (PadButton button : action.pad) {
            held = held || pad.test(static_cast<std::size_t>(button));
        }
        if (held) read |= action.keys.keys();
    }
    // The subtraction touches only physical keys, so a key produced by a held action stays even
    // though it is in `used`.
    return read | (physical & ~used);
}

bool KeyMap::Unrelated(std::size_t self, std::size_t other, int ignored) const {
    const KeyAction& a = actions_[self];
    const KeyAction& b = actions_[other];
    if (other == self || !SharesContext(a, b) || Siblings(a, b)) return false;
    // During a swap the ignored action is about to give up its binding, and its siblings will
    // follow through CopyToSiblings, so none of them count as a clash.
    return ignored < 0 || !Siblings(b, actions_[static_cast<std::size_t>(ignored)]);
}

int KeyMap::KeyboardClash(std::size_t self, const KeyChord& chord, int ignored,
                          bool& sameChord) const {
    for (std::size_t i = 0; i < actions_.size(); ++i) {
        if (!Unrelated(self, i, ignored)) continue;
        for (const KeyChord& bound : actions_[i].keyboard) {
            if (!Clash(bound, chord)) continue;
            // Written only when a clash is found; callers set it beforehand.
            sameChord = bound == chord;
            return static_cast<int>(i);
        }
    }
    return -1;
}

int KeyMap::PadClash(std::size_t self, PadButton button, int ignored) const {
    for (std::size_t i = 0; i < actions_.size(); ++i) {
        if (!Unrelated(self, i, ignored)) continue;
        const auto& pad = actions_[i].pad;
        if (std::find(pad.begin(), pad.end(), button) != pad.end()) return static_cast<int>(i);
    }
    return -1;
}

KeyMap::Result KeyMap::BindKeyboard(std::size_t action, KeyChord chord) {
    // An index out of range throws here, before anything changes; the unchecked accesses further
    // down rely on it.
    KeyAction& self = actions_.at(action);
    if (self.fixed || chord.empty()) return {Outcome::Refused, -1};
    bool same = false;
    const int other = KeyboardClash(action, chord, -1, same);
    Result result;
    if (other >= 0) {
        const KeyChord* previous = self.keyboard.empty() ? nullptr : &self.keyboard.front();
        bool ignored = false;
        // Asks from the other action's side whether it could take the previous chord, leaving out
        // this action, which still holds it.
        const bool previousFree =
            !previous || KeyboardClash(static_cast<std::size_t>(other), *previous,
                                       static_cast<int>(action), ignored) < 0;
        // Only the very same chord can change hands. If Q is wanted and the other holds Alpha7+Q,
        // the bind is refused.
        if (!same || actions_[static_cast<std::size_t>(other)].fixed || !previousFree) {
            return {Outcome::Refused, other};
        }
        // `previous` points into self.keyboard, so the hand-over must come before that list is
        // replaced below. Only the first old binding moves over; a second one is dropped.
        Replace(actions_[static_cast<std::size_t>(other)].keyboard, chord, previous);
        CopyToSiblings(static_cast<std::size_t>(other));
        result = {Outcome::Swapped, other};
    }
    self.keyboard = {chord};
    CopyToSiblings(action);
    return result;
}

// Follows the same steps as BindKeyboard, but a button cannot partly overlap another, so a clash
// here means the same button and needs no sameChord.
KeyMap::Result KeyMap::BindPad(std::size_t action, PadButton button) {
    KeyAction& self = actions_.at(action);
    if (self.fixed || button == PadButton::None) return {Outcome::Refused, -1};
    const int other = PadClash(action, button, -1);
    Result result;
    if (other >= 0) {
        const PadButton* previous = self.pad.empty() ? nullptr : &self.pad.front();
        const bool previousFree = !previous || PadClash(static_cast<std::size_t>(other), *previous,
                                                        static_cast<int>(action)) < 0;
        if (actions_[static_cast<std::size_t>(other)].fixed || !previousFree) {
            return {Outcome::Refused, other};
        }
        Replace(actions_[static_cast<std::size_t>(other)].pad, button, previous);
        CopyToSiblings(static_cast<std::size_t>(other));
        result = {Outcome::Swapped, other};
    }
    self.pad = {button};
    CopyToSiblings(action);
    return result;
}

// Copies the current bindings only. Each sibling keeps its own defaults, which RestoreDefaults
// puts back.
void KeyMap::CopyToSiblings(std::size_t action) {
    const KeyAction& self = actions_[action];
    for (std::size_t i = 0; i < actions_.size(); ++i) {
        if (i == action || !Siblings(self, actions_[i])) continue;
        actions_[i].keyboard = self.keyboard;
        actions_[i].pad = self.pad;
    }
}

void KeyMap::RestoreDefaults() {
    for (KeyAction& action : actions_) {
        action.keyboard = action.defaultKeyboard;
        action.pad = action.defaultPad;
    }
}

// Siblings are not updated here, unlike in BindKeyboard and BindPad.
void KeyMap::SetBindings(std::size_t action, std::vector<KeyChord> keyboard,
                         std::vector<PadButton> pad) {
    actions_.at(action).keyboard = std::move(keyboard);
    actions_.at(action).pad = std::move(pad);
}

// Compares the lists in order, so the default bindings in another order count as changed.
bool KeyMap::AllDefault() const {
    return std::all_of(actions_.begin(), actions_.end(), [](const KeyAction& a) {
        return a.keyboard == a.defaultKeyboard && a.pad == a.defaultPad;
    });
}

}  // namespace gw
