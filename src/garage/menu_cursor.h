#pragma once
// Keyboard and gamepad reach for a garage menu of button rows: the arrows move a highlight
// (Up and Down between rows, Left and Right along one), Return or Space presses the
// highlighted button, Backspace or Escape presses `back`. The highlight lies on the button
// that Return presses from the moment the menu opens. While one of the `dialogs` is open
// (and in the frame it closes) the cursor leaves every key to the dialog's own buttons, and
// in the frame the menu opens it leaves them to what was showing, so one key press never
// acts twice.

#include <vector>

#include "platform/core/component.h"
#include "platform/ui/button.h"
#include "platform/ui/enabled_frame.h"

namespace gw {

class MenuCursor : public Component {
  public:
    std::vector<Handle<GameObject>> rows;  // each row's buttons are its active children
    Handle<GameObject> marker;             // laid over the highlighted button
    Handle<Button> back;
    std::vector<Handle<GameObject>> dialogs;

    int row() const { return row_; }
    int column() const { return column_; }

    void OnEnable() override;
    void Update() override;
    void LateUpdate() override;

  private:
    std::vector<Button*> RowButtons(int row) const;
    void Move(int rowBy, int columnBy);
    void PlaceMarker();
    bool DialogOpen() const;

    int row_ = 0;
    int column_ = 0;
    bool dialogWasOpen_ = false;
    EnabledFrame enabledFrame_;
};

}  // namespace gw
