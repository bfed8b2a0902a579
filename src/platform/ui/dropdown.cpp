/*
 * Runs the drop-down as a small state machine over expanded_, pressed_ and pressedOption_. A touch
 * going down only records what it landed on, or closes the list; lifting it opens the list, picks
 * an option or closes, and only if it ends where it began. Row geometry is worked out afresh from
 * the box on each call, so nothing is cached between events.
 */
#include "platform/ui/dropdown.h"

#include <algorithm>

#include "platform/core/registry.h"

namespace gw {

int Dropdown::Constrain(int index) const {
    if (options.empty()) return 0;
    return std::clamp(index, 0, static_cast<int>(options.size()) - 1);
}

void Dropdown::SetValue(int index) {
    const int next = Constrain(index);
    // Choosing the current option again raises no event.
    if (next == value) return;
    value = next;
    onValueChanged.Invoke(value);
}

const std::string& Dropdown::captionText() const {
    // Static because the caller gets a reference, which must outlive this call.
    static const std::string none;
    if (options.empty()) return none;
    // The field is public and the options may shrink, so the index is clamped again before use.
    return options[static_cast<size_t>(Constrain(value))];
}

void Dropdown::Hide() {
    expanded_ = false;
    pressed_ = Pressed::None;
    pressedOption_ = -1;
}

Rect Dropdown::OptionRect(int index, const Rect& box, float screenHeight) const {
    const float row = box.height();
    const float listHeight = row * static_cast<float>(options.size());
    const float roomBelow = box.min.y;
    const float roomAbove = screenHeight - box.max.y;
    // With a box 40 high, five options need 200; given 150 below and 300 above, the list opens
    // upwards, its top 200 over the box.
    const bool below = listHeight <= roomBelow || roomBelow >= roomAbove;
    // The first option is the top row either way, as a list reads.
    const float top = below ? box.min.y : box.max.y + listHeight;
    Rect rect;
    rect.max = {box.max.x, top - row * static_cast<float>(index)};
    rect.min = {box.min.x, rect.max.y - row};
    return rect;
}

int Dropdown::OptionAt(glm::vec2 point, const Rect& box, float screenHeight) const {
    for (int i = 0; i < static_cast<int>(options.size()); ++i) {
        if (OptionRect(i, box, screenHeight).Contains(point)) return i;
    }
    return -1;
}

void Dropdown::OnPointerDown(const PointerEvent& e) {
    if (!expanded_) {
        pressed_ = Pressed::Box;
        return;
    }
    pressedOption_ = OptionAt(e.position, e.rect, e.screenHeight);
    if (pressedOption_ >= 0) {
        pressed_ = Pressed::Option;
    } else if (e.rect.Contains(e.position)) {
        pressed_ = Pressed::Box;
    } else {
        Hide();  // a touch beside the open list closes it and goes no further
    }
}

void Dropdown::OnPointerUp(const PointerEvent& e, bool overSelf) {
    // Copied and cleared first, so no return path below leaves a press behind.
    const Pressed pressed = pressed_;
    const int option = pressedOption_;
    pressed_ = Pressed::None;
    pressedOption_ = -1;
    if (!expanded_) {
        if (pressed == Pressed::Box && overSelf) Show();
        return;
    }
    if (pressed == Pressed::Option) {
        // Lifting on another row, or off the list, picks nothing and leaves the list open.
        if (OptionAt(e.position, e.rect, e.screenHeight) != option) return;
        // Closed before the event is raised, so a handler sees the list shut and may open it
        // again.
        Hide();
        SetValue(option);
    } else if (pressed == Pressed::Box && e.rect.Contains(e.position)) {
        Hide();
    }
}

void Dropdown::CancelInput() {
    Hide();
}

GW_REGISTER_COMPONENT(Dropdown) {
    DescribeControl(t);
    t.field("options", &Dropdown::options)
        .field("value", &Dropdown::value)
        .field("onValueChanged", &Dropdown::onValueChanged);
    t.op("SetValue", &Dropdown::SetValue);
}

}  // namespace gw
