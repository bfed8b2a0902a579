#pragma once
// The CONTROLS screen: every action of the key map with its keyboard and pad bindings, a
// window of `rows` at a time. Up and Down (or the wheel, or the arrows of the page) move
// the selection, Left and Right pick the keyboard or the pad column, Return or Space (or a
// click on a cell) waits for the new binding: a key, two keys held together (released to
// end), or a pad button. Escape or Start gives up waiting. A binding another action of the
// same context holds is swapped with it; one a fixed action holds, or one sharing keys with
// another action's chord, is refused; the status line says which. Every change is saved to
// the data folder at once; DEFAULTS puts the shipped map back.

#include <string>
#include <vector>

#include "platform/core/color.h"
#include "platform/core/component.h"
#include "platform/input/key_map.h"
#include "platform/ui/enabled_frame.h"

namespace gw {

class Text;
class UiImage;

class ControlsScreen : public Component {
  public:
    // One row each: the group heading, the action's words, and the two cells with their labels.
    std::vector<Handle<Text>> groupTexts, actionTexts, keyTexts, padTexts;
    std::vector<Handle<UiImage>> keyCells, padCells;
    Handle<Text> status;
    Handle<Text> page;
    Color cellColor{0.2f, 0.25f, 0.31f, 1};
    Color selectedColor{0.18f, 0.48f, 0.88f, 1};
    Color waitingColor{1.0f, 0.78f, 0.24f, 1};
    Color fixedColor{0.35f, 0.38f, 0.42f, 1};

    void RebindKey(int row);
    void RebindPad(int row);
    void PageUp();
    void PageDown();
    void Defaults();

    // The action selected and whether a binding is awaited (tests and pictures read them).
    int selectedAction() const { return selected_; }
    bool waiting() const { return waiting_; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  private:
    enum class Column { Keyboard, Pad };
    KeyMap* Map() const;
    int RowCount() const;
    void Select(int action, Column column);
    void Page(int direction);
    void StartWaiting(int row, Column column);
    void StopWaiting();
    void Navigate();
    void Wait();
    void Commit(const KeyMap::Result& result, const std::string& bound);
    void Save();
    void Show();
    void Say(std::string message);

    int selected_ = 0;
    int first_ = 0;  // the action in the top row
    Column column_ = Column::Keyboard;
    bool waiting_ = false;
    std::vector<KeyCode> chord_;  // pressed while waiting, in order
    std::string message_;
    EnabledFrame enabledFrame_;  // the Return that opened the screen binds nothing
};

}  // namespace gw
