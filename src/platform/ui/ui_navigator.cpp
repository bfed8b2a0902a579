/*
 * Turns the keys pressed in a frame into one focus move, value change or activation. Update
 * resolves the focused row through ControlOf and passes the result to MoveFocus, Change or
 * Activate. The row is looked up again at each key, so a control that became unusable counts as no
 * focus. After construction focused_ changes only in Focus, which keeps it in step with the
 * highlight flag.
 */
#include "platform/ui/ui_navigator.h"

#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/registry.h"
#include "platform/core/ui_hooks.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/slider.h"
#include "platform/ui/toggle.h"

namespace gw {
namespace {

constexpr int kSliderSteps = 20;

float SliderStep(const Slider& slider) {
    const float range = std::abs(slider.maxValue - slider.minValue);
    const float step = range / kSliderSteps;
    // A whole-number slider from 0 to 5 gives 5 / 20 = 0.25, which rounds to 0; the floor of 1
    // keeps the key from doing nothing.
    return slider.wholeNumbers ? std::max(1.0f, std::round(step)) : step;
}

}  // namespace

UiControl* UiNavigator::RowControl(int row) const {
    if (row < 0 || row >= static_cast<int>(rows.size()) || !rows[row]) return nullptr;
    return rows[row]->GetComponent<UiControl>();
}

UiControl* UiNavigator::ControlOf(int row) const {
    UiControl* control = RowControl(row);
    return control && control->IsInteractable() ? control : nullptr;
}

void UiNavigator::Focus(int row) {
    // RowControl rather than ControlOf, so a control disabled while focused still loses its
    // highlight.
    if (UiControl* old = RowControl(focused_)) old->SetFocused(false);
    focused_ = row;
    if (UiControl* now = RowControl(focused_)) now->SetFocused(true);
}

void UiNavigator::MoveFocus(int step) {
    const int count = static_cast<int>(rows.size());
    if (count == 0) return;
    int row = focused_;
    for (int tried = 0; tried < count; ++tried) {
        // The remainder keeps its sign in C++: with three rows, up from row 0 gives -1, then 2.
        // The last try is the starting row itself.
        row = ((row + step) % count + count) % count;
        if (ControlOf(row)) {
            Focus(row);
            return;
        }
    }
}

void UiNavigator::Change(UiControl& control, int step) {
    if (auto* toggle = dynamic_cast<Toggle*>(&control)) {
        toggle->SetIsOn(step > 0);
    } else if (auto* dropdown = dynamic_cast<Dropdown*>(&control)) {
        dropdown->Hide();
        dropdown->SetValue(dropdown->value + step);
    } else if (auto* slider = dynamic_cast<Slider*>(&control)) {
        // On a slider from 10 down to 0, Right must lower the value to approach maxValue.
        const float direction = slider->maxValue >= slider->minValue ? 1.0f : -1.0f;
        slider->SetValue(slider->value + direction * step * SliderStep(*slider));
    } else {
        MoveFocus(step);
    }
}

void UiNavigator::Activate(UiControl& control) {
    if (auto* clickable = dynamic_cast<Clickable*>(&control)) {
        clickable->Click();  // a toggle flips, a button fires
    } else if (auto* dropdown = dynamic_cast<Dropdown*>(&control)) {
        dropdown->Hide();
        const int count = static_cast<int>(dropdown->options.size());
        if (count > 0) dropdown->SetValue((dropdown->value + 1) % count);
    }
}

void UiNavigator::Update() {
    const Input& input = engine().input();
    const bool up = input.GetKeyDown(KeyCode::UpArrow);
    const bool down = input.GetKeyDown(KeyCode::DownArrow);
    const bool left = input.GetKeyDown(KeyCode::LeftArrow);
    const bool right = input.GetKeyDown(KeyCode::RightArrow);
    const bool activate = input.GetKeyDown(KeyCode::Return) || input.GetKeyDown(KeyCode::Space);
    if (!(up || down || left || right || activate)) return;
    UiControl* focused = ControlOf(focused_);
    if (!focused) {
        // The first key only shows where the focus is.
        MoveFocus(up ? -1 : 1);
        return;
    }
    // One action per frame: up wins over down, and vertical keys win over the rest.
    if (up || down) {
        MoveFocus(up ? -1 : 1);
    } else if (left || right) {
        Change(*focused, right ? 1 : -1);
    } else {
        Activate(*focused);
    }
}

void UiNavigator::OnDisable() {
    Focus(-1);
}

GW_REGISTER_COMPONENT(UiNavigator) {
    t.field("rows", &UiNavigator::rows);
}

}  // namespace gw
