/*
 * Keeps a row and column over the menu's buttons and turns key presses into moves and clicks. A
 * row's buttons are collected afresh for each move or press, so the stored column can lie past the
 * end when buttons have gone since. LateUpdate records whether a dialog is open, and the next
 * Update uses that record as well as the current state.
 */
#include "garage/menu_cursor.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/registry.h"

namespace gw {

void MenuCursor::OnEnable() {
    row_ = 0;
    column_ = 0;
    Move(0, 0);
}

std::vector<Button*> MenuCursor::RowButtons(int row) const {
    std::vector<Button*> buttons;
    if (row < 0 || row >= static_cast<int>(rows.size()) || !rows[row]) return buttons;
    for (Transform* child : rows[row]->transform().children()) {
        Button* button = child->gameObject().GetComponent<Button>();
        // Columns count only the buttons that can be pressed: in a row of three with the middle
        // one disabled, the last is column 1.
        if (button && button->IsInteractable()) buttons.push_back(button);
    }
    return buttons;
}

bool MenuCursor::DialogOpen() const {
    return std::any_of(dialogs.begin(), dialogs.end(), [](const Handle<GameObject>& dialog) {
        return dialog && dialog->activeInHierarchy();
    });
}

void MenuCursor::Update() {
    // A dialog may already have closed earlier in this frame; the recorded flag still holds back
    // the key that closed it.
    if (dialogWasOpen_ || DialogOpen()) return;
    const Input& input = engine().input();
    if (input.GetKeyDown(KeyCode::UpArrow)) Move(-1, 0);
    if (input.GetKeyDown(KeyCode::DownArrow)) Move(1, 0);
    if (input.GetKeyDown(KeyCode::LeftArrow)) Move(0, -1);
    if (input.GetKeyDown(KeyCode::RightArrow)) Move(0, 1);
    if (input.GetKeyDown(KeyCode::Return) || input.GetKeyDown(KeyCode::Space)) {
        const std::vector<Button*> buttons = RowButtons(row_);
        if (column_ < static_cast<int>(buttons.size())) buttons[column_]->Click();
    } else if (input.GetKeyDown(KeyCode::Backspace) || input.GetKeyDown(KeyCode::Escape)) {
        if (back && back->IsInteractable()) back->Click();
    }
}

void MenuCursor::LateUpdate() {
    dialogWasOpen_ = DialogOpen();
}

void MenuCursor::Move(int rowBy, int columnBy) {
    const int count = static_cast<int>(rows.size());
    if (count == 0) return;
    row_ = std::clamp(row_ + rowBy, 0, count - 1);
    const int columns = static_cast<int>(RowButtons(row_).size());
    // An empty row needs its own case, since clamp must not get an upper bound of -1. Coming from
    // column 4 to a row of three buttons lands on column 2.
    column_ = columns == 0 ? 0 : std::clamp(column_ + columnBy, 0, columns - 1);
    PlaceMarker();
}

void MenuCursor::PlaceMarker() {
    const std::vector<Button*> buttons = RowButtons(row_);
    // When the row has no button to mark, the marker stays where it was.
    if (!marker || column_ >= static_cast<int>(buttons.size())) return;
    marker->transform().SetParent(&buttons[column_]->transform(), false);
    marker->SetActive(true);
}

GW_REGISTER_COMPONENT(MenuCursor) {
    t.field("rows", &MenuCursor::rows)
        .field("marker", &MenuCursor::marker)
        .field("back", &MenuCursor::back)
        .field("dialogs", &MenuCursor::dialogs);
}

}  // namespace gw
