/*
 * Turns key, wheel and button input into a selection, a moving window of rows and new bindings.
 * Update passes control to Navigate or, while a binding is awaited, to Wait; the cell and page
 * buttons come in through StartWaiting and Page. Wait collects the input, ends the waiting state
 * and hands the map's answer to Commit, which words the message, tells the input system of a
 * change and saves it. Select keeps the selection and the window inside the action list, and Show
 * redraws the rows from that shared state.
 */
#include "settings/controls_screen.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/registry.h"
#include "platform/runner/key_map_file.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_image.h"

namespace gw {
namespace {

constexpr const char* kHint =
    "Pick an action and press Return, or click its cell, to give it a new key or button.";

// "A or B", "-" for none.
template <class Binding, class Label>
std::string BindingsLabel(const std::vector<Binding>& bindings, Label label) {
    std::string text;
    for (const Binding& binding : bindings) {
        text += (text.empty() ? "" : " or ") + std::string(label(binding));
    }
    return text.empty() ? "-" : text;
}

std::string KeyboardLabel(const KeyAction& action) {
    return BindingsLabel(action.keyboard, KeyChordLabel);
}

std::string PadLabel(const KeyAction& action) {
    return BindingsLabel(action.pad, PadButtonLabel);
}

void SetLabel(const Handle<Text>& text, std::string value) {
    if (Text* t = text.get()) t->text = std::move(value);
}

void SetColor(const Handle<UiImage>& image, Color color) {
    if (UiImage* i = image.get()) i->color = color;
}

// A row past the end of a list gives an empty handle, which SetLabel and SetColor skip, so a list
// shorter than actionTexts just leaves that part undrawn. The empty handle is static because a
// reference to it is returned.
template <class T>
const Handle<T>& At(const std::vector<Handle<T>>& list, int row) {
    static const Handle<T> kNone;
    return row >= 0 && static_cast<std::size_t>(row) < list.size()
               ? list[static_cast<std::size_t>(row)]
               : kNone;
}

}  // namespace

KeyMap* ControlsScreen::Map() const {
    return engine().input().keyMap();
}

int ControlsScreen::RowCount() const {
    return static_cast<int>(actionTexts.size());
}

void ControlsScreen::OnEnable() {
    enabledFrame_.Mark(engine());
    message_ = Map() ? kHint : "The controls cannot be changed: the list of actions did not load.";
    Select(selected_, column_);
}

void ControlsScreen::OnDisable() {
    // A screen closed in the middle of a wait would otherwise leave key capture switched on.
    if (waiting_) StopWaiting();
}

void ControlsScreen::Update() {
    // Wait and Commit dereference Map() unchecked, so the map test must stay ahead of them.
    if (!Map() || !enabledFrame_.TakesKeys(engine())) return;
    if (waiting_) {
        Wait();
    } else {
        Navigate();
    }
}

void ControlsScreen::Navigate() {
    const Input& input = engine().input();
    const float wheel = input.GetAxis("Mouse ScrollWheel");
    if (input.GetKeyDown(KeyCode::UpArrow) || wheel > 0) Select(selected_ - 1, column_);
    if (input.GetKeyDown(KeyCode::DownArrow) || wheel < 0) Select(selected_ + 1, column_);
    if (input.GetKeyDown(KeyCode::LeftArrow)) Select(selected_, Column::Keyboard);
    if (input.GetKeyDown(KeyCode::RightArrow)) Select(selected_, Column::Pad);
    if (input.GetKeyDown(KeyCode::Return) || input.GetKeyDown(KeyCode::Space)) {
        // StartWaiting takes a row of the window, not an action index: action 7 with first_ at 5
        // is row 2.
        StartWaiting(selected_ - first_, column_);
    }
}

void ControlsScreen::Select(int action, Column column) {
    const KeyMap* map = Map();
    const int count = map ? static_cast<int>(map->actions().size()) : 0;
    selected_ = std::clamp(action, 0, std::max(count - 1, 0));
    column_ = column;
    const int rows = std::max(RowCount(), 1);
    // The window moves just far enough to hold the selection. With 5 rows and first_ 0, selecting
    // action 7 sets first_ to 3, showing 3 to 7. The clamp after it keeps the last page full: with
    // 12 actions first_ stops at 7.
    if (selected_ < first_) first_ = selected_;
    if (selected_ >= first_ + rows) first_ = selected_ - rows + 1;
    first_ = std::clamp(first_, 0, std::max(count - rows, 0));
    Show();
}

void ControlsScreen::RebindKey(int row) {
    StartWaiting(row, Column::Keyboard);
}

void ControlsScreen::RebindPad(int row) {
    StartWaiting(row, Column::Pad);
}

void ControlsScreen::PageUp() {
    Page(-1);
}

void ControlsScreen::PageDown() {
    Page(1);
}

void ControlsScreen::Page(int direction) {
    if (waiting_) return;  // the binding awaited stays the selected action's
    const int rows = std::max(RowCount(), 1);
    // Moving first_ ahead of Select keeps the selection on the same row where the list allows it.
    // With 12 actions, 5 rows, first_ 5 and selected_ 6, a page down gives 10 and 11, and Select
    // then pulls first_ back to 7.
    first_ += direction * rows;  // the window turns a page, the selection with it
    Select(selected_ + direction * rows, column_);
}

void ControlsScreen::StartWaiting(int row, Column column) {
    const KeyMap* map = Map();
    if (!map || waiting_ || row < 0 || row >= RowCount()) return;
    const int action = first_ + row;
    if (action >= static_cast<int>(map->actions().size())) return;
    Select(action, column);
    const KeyAction& chosen = map->actions()[static_cast<std::size_t>(action)];
    if (chosen.fixed) {
        Say(chosen.label + " is fixed: Esc and the pad's Start always pause and go back.");
        return;
    }
    // Set before Say, whose redraw puts the prompt in the cell only while waiting_ is true.
    waiting_ = true;
    chord_.clear();
    engine().input().SetKeyCapture(true);
    Say(column == Column::Keyboard
            ? "Press a key, or two keys together, for " + chosen.label + ". Esc gives up."
            : "Press a pad button for " + chosen.label + ". Start gives up.");
}

void ControlsScreen::StopWaiting() {
    waiting_ = false;
    chord_.clear();
    engine().input().SetKeyCapture(false);
}

void ControlsScreen::Wait() {
    Input& input = engine().input();
    KeyMap& map = *Map();
    const KeyTracker& keys = input.physicalKeys();
    const auto action = static_cast<std::size_t>(selected_);
    // Tested ahead of the collecting below, so Escape and Start end the wait and cannot become
    // part of a binding.
    if (keys.Pressed(KeyCode::Escape) || input.GetPadButtonDown(PadButton::Start)) {
        StopWaiting();
        Say("Nothing changed.");
        return;
    }
    if (column_ == Column::Pad) {
        for (std::size_t i = 1; i < kPadButtonCount; ++i) {
            const auto button = static_cast<PadButton>(i);
            if (!input.GetPadButtonDown(button)) continue;
            // Waiting ends before Commit so that its redraw shows the cell's label instead of the
            // prompt.
            StopWaiting();
            Commit(map.BindPad(action, button), std::string(PadButtonLabel(button)));
            return;
        }
        return;
    }
    // Collects newly pressed keys across frames, up to two; a third is ignored, and a key pressed
    // again is not added twice. Two keys first pressed in the same frame enter in key code order.
    for (std::size_t i = 1; i < kKeyCodeCount && chord_.size() < 2; ++i) {
        const auto key = static_cast<KeyCode>(i);
        if (keys.Pressed(key) && std::find(chord_.begin(), chord_.end(), key) == chord_.end()) {
            chord_.push_back(key);
        }
    }
    // The chord is complete once none of its keys is held. Press A, add B, release A: B is still
    // held, so the wait goes on; releasing B binds both. A pressed and released alone binds just
    // A.
    const bool held =
        std::any_of(chord_.begin(), chord_.end(), [&keys](KeyCode key) { return keys.Held(key); });
    if (chord_.empty() || held) {
        Show();
        return;
    }
    const KeyChord chord = KeyChord::Of(chord_[0], chord_.size() > 1 ? chord_[1] : KeyCode::None);
    StopWaiting();
    Commit(map.BindKeyboard(action, chord), KeyChordLabel(chord));
}

void ControlsScreen::Commit(const KeyMap::Result& result, const std::string& bound) {
    const KeyMap& map = *Map();
    const KeyAction& self = map.actions()[static_cast<std::size_t>(selected_)];
    const KeyAction* other =
        result.other >= 0 ? &map.actions()[static_cast<std::size_t>(result.other)] : nullptr;
    // Runs after the map has been asked to bind, so after a swap it reads the binding the other
    // action has now. It dereferences other, so it may be called only where other is set.
    const auto otherBinding = [&] {
        const std::string label =
            column_ == Column::Keyboard ? KeyboardLabel(*other) : PadLabel(*other);
        return label == "-" ? std::string("nothing") : label;
    };
    switch (result.outcome) {
        case KeyMap::Outcome::Bound:
            Say(self.label + ": " + bound + ".");
            break;
        case KeyMap::Outcome::Swapped:
            Say(self.label + ": " + bound + ". " + other->label + " had it and now has " +
                otherBinding() + " (swapped).");
            break;
        case KeyMap::Outcome::Refused:
            if (!other) {
                Say(self.label + " is fixed.");
            } else if (other->fixed) {
                Say(bound + " is kept for " + other->label + ": nothing changed.");
            } else {
                Say(bound + " would clash with " + other->label + " (" + otherBinding() +
                    "): nothing changed.");
            }
            // A refusal leaves here, skipping the notice to the input system and the save below.
            return;
    }
    engine().input().KeyMapChanged();
    Save();
}

void ControlsScreen::Defaults() {
    KeyMap* map = Map();
    if (!map) return;
    if (waiting_) StopWaiting();
    map->RestoreDefaults();
    engine().input().KeyMapChanged();
    Say("The shipped controls are back.");
    Save();
}

void ControlsScreen::Save() {
    Input& input = engine().input();
    if (SavePlayerKeyMap(*Map(), PlayerKeyMapFile())) {
        input.SetKeyMapProblem({});
    } else {
        // Adds to the message already on show, so a caller has to Say its outcome before it calls
        // Save.
        Say(message_ + " They could not be saved and last until the game ends.");
    }
}

void ControlsScreen::Say(std::string message) {
    message_ = std::move(message);
    Show();
}

void ControlsScreen::Show() {
    const KeyMap* map = Map();
    const int count = map ? static_cast<int>(map->actions().size()) : 0;
    for (int row = 0; row < RowCount(); ++row) {
        const int index = first_ + row;
        if (index >= count) {
            for (const auto* texts : {&groupTexts, &actionTexts, &keyTexts, &padTexts}) {
                SetLabel(At(*texts, row), "");
            }
            SetColor(At(keyCells, row), cellColor);
            SetColor(At(padCells, row), cellColor);
            continue;
        }
        const auto& actions = map->actions();
        const KeyAction& action = actions[static_cast<std::size_t>(index)];
        // The top row repeats its group's heading even when the group began above the window.
        // Testing the row first also keeps index - 1 from going below 0.
        const bool newGroup =
            row == 0 || actions[static_cast<std::size_t>(index - 1)].group != action.group;
        SetLabel(At(groupTexts, row), newGroup ? action.group : "");
        SetLabel(At(actionTexts, row), action.label);
        const bool selected = index == selected_;
        std::string keyLabel = KeyboardLabel(action), padLabel = PadLabel(action);
        if (selected && waiting_) {
            // The prompt replaces the label of the awaited cell only; with one key labelled A
            // taken so far it reads "A + press a key...".
            std::string typed;
            for (KeyCode key : chord_) typed += KeyLabel(key) + " + ";
            (column_ == Column::Keyboard ? keyLabel : padLabel) =
                column_ == Column::Keyboard ? typed + "press a key..." : "press a button...";
        }
        SetLabel(At(keyTexts, row), keyLabel);
        SetLabel(At(padTexts, row), padLabel);
        const auto cell = [&](Column column) {
            if (action.fixed) return fixedColor;
            if (!selected || column != column_) return cellColor;
            return waiting_ ? waitingColor : selectedColor;
        };
        SetColor(At(keyCells, row), cell(Column::Keyboard));
        SetColor(At(padCells, row), cell(Column::Pad));
    }
    // Positions count from 1 for the player: first_ 7 with 5 rows and 12 actions reads "8-12 of
    // 12".
    const int last = std::min(first_ + RowCount(), count);
    SetLabel(page, count ? std::to_string(first_ + 1) + "-" + std::to_string(last) + " of " +
                               std::to_string(count)
                         : "");
    SetLabel(status, message_);
}

GW_REGISTER_COMPONENT(ControlsScreen) {
    t.field("groupTexts", &ControlsScreen::groupTexts)
        .field("actionTexts", &ControlsScreen::actionTexts)
        .field("keyTexts", &ControlsScreen::keyTexts)
        .field("padTexts", &ControlsScreen::padTexts)
        .field("keyCells", &ControlsScreen::keyCells)
        .field("padCells", &ControlsScreen::padCells)
        .field("status", &ControlsScreen::status)
        .field("page", &ControlsScreen::page)
        .field("cellColor", &ControlsScreen::cellColor)
        .field("selectedColor", &ControlsScreen::selectedColor)
        .field("waitingColor", &ControlsScreen::waitingColor)
        .field("fixedColor", &ControlsScreen::fixedColor);
    t.op("RebindKey", &ControlsScreen::RebindKey)
        .op("RebindPad", &ControlsScreen::RebindPad)
        .op("PageUp", &ControlsScreen::PageUp)
        .op("PageDown", &ControlsScreen::PageDown)
        .op("Defaults", &ControlsScreen::Defaults);
}

}  // namespace gw
