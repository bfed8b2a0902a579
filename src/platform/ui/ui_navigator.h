#pragma once
// Keyboard and gamepad use of a screen of controls (the pad's D-pad arrives as the arrow
// keys and its A button as Space). While its object is active, Up and Down move the focus
// along `rows`, skipping controls that cannot be used now; Left and Right change the
// focused value (a toggle off and on, a list's previous and next option, a slider by a
// twentieth of its range) or, on a button, move the focus sideways; Return or Space flips
// a toggle, presses a button and steps a list to its next option. The focus shows once a
// key has been used, so mouse and finger players see no highlight.

#include <vector>

#include "platform/core/component.h"

namespace gw {

class UiControl;

class UiNavigator : public Component {
  public:
    std::vector<Handle<GameObject>> rows;  // each row's object carries one control

    // The focused row, or -1 while no key has been used.
    int focusedRow() const { return focused_; }

    void Update() override;
    void OnDisable() override;

  private:
    UiControl* RowControl(int row) const;
    // The row's control when it can be used now.
    UiControl* ControlOf(int row) const;
    void MoveFocus(int step);
    void Focus(int row);
    void Change(UiControl& control, int step);
    void Activate(UiControl& control);

    int focused_ = -1;
};

}  // namespace gw
