/*
 * Keeps a row and a column over rows of buttons and turns key presses into moves or clicks. The
 * usable buttons are listed anew for each move and press, so a column counts the buttons usable at
 * that moment. Move clamps the position and then places the marker. Update handles the keys, and
 * LateUpdate records the dialog state that the next Update tests.
 */
#include "garage/menu_cursor.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/registry.h"

namespace gw {
namespace {

// Usable once the menu shows. Asked also as the menu comes on, before activation has
// reached its rows, so it reads each object's own switch up the tree rather than
// activeInHierarchy, which the rows only get after the cursor's OnEnable.
bool Usable(const Button& button) {
    if (!button.interactable || !button.enabled()) return false;
    for (const Transform* t = &button.transform(); t; t = t->parent()) {
        if (!t->gameObject().activeSelf()) return false;
    }
    return true;
}

}  // namespace

void MenuCursor::OnEnable() {
    enabledFrame_.Mark(engine());
    row_ = 0;
    column_ = 0;
    // Moves nowhere, but clamps the position and places the marker before the first key press.
    Move(0, 0);
}

std::vector<Button*> MenuCursor::RowButtons(int row) const {
    std::vector<Button*> buttons;
    if (row < 0 || row >= static_cast<int>(rows.size()) || !rows[row]) return buttons;
    for (Transform* child : rows[row]->transform().children()) {
        Button* button = child->gameObject().GetComponent<Button>();
        // Unusable children take no column: with the first of three buttons disabled, column 1 is
        // the third.
        if (button && Usable(*button)) buttons.push_back(button);
    }
    return buttons;
}

bool MenuCursor::DialogOpen() const {
    return std::any_of(dialogs.begin(), dialogs.end(), [](const Handle<GameObject>& dialog) {
        return dialog && dialog->activeInHierarchy();
    });
}

void MenuCursor::Update() {
    // `dialogWasOpen_` comes from the previous frame's LateUpdate. A dialog closed earlier in this
    // frame no longer counts as open, yet the key that closed it would still read as down here.
    if (!enabledFrame_.TakesKeys(engine()) || dialogWasOpen_ || DialogOpen()) return;
    const Input& input = engine().input();
    if (input.GetKeyDown(KeyCode::UpArrow)) Move(-1, 0);
    if (input.GetKeyDown(KeyCode::DownArrow)) Move(1, 0);
    if (input.GetKeyDown(KeyCode::LeftArrow)) Move(0, -1);
    if (input.GetKeyDown(KeyCode::RightArrow)) Move(0, 1);
    if (input.GetKeyDown(KeyCode::Return) || input.GetKeyDown(KeyCode::Space)) {
        const std::vector<Button*> buttons = RowButtons(row_);
        // A button may have become unusable since the last move, so the column is checked against
        // the fresh list.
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
    // Clamped against the row just entered: from column 3, a move into a row of two buttons lands
    // on column 1. An empty row is handled apart, because std::clamp needs a lower bound no higher
    // than the upper one.
    column_ = columns == 0 ? 0 : std::clamp(column_ + columnBy, 0, columns - 1);
    PlaceMarker();
}

void MenuCursor::PlaceMarker() {
    if (!marker) return;
    const std::vector<Button*> buttons = RowButtons(row_);
    // Nothing for Return to press: no highlight either.
    if (column_ >= static_cast<int>(buttons.size())) {
        marker->SetActive(false);
        return;
    }
    // The marker goes under the button, one level below the row's own children, so RowButtons does
    // not meet it.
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
