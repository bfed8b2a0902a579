#pragma once
// A choice among a list of texts. A tap opens the list below the box (above it when there
// is more room there); while it is open it takes every touch: a tap on an option picks it
// and raises onValueChanged with its index (int), a touch anywhere else closes the list.

#include <string>
#include <vector>

#include "platform/core/event.h"
#include "platform/ui/ui_control.h"

namespace gw {

class Dropdown : public UiControl {
  public:
    std::vector<std::string> options;
    int value = 0;  // index into options; 0 when there are none
    Event onValueChanged;

    // Clamps into the options, and raises onValueChanged when the index changes.
    void SetValue(int index);
    void SetValueWithoutNotify(int index) { value = Constrain(index); }
    int Constrain(int index) const;
    // The text of the chosen option; empty without options.
    const std::string& captionText() const;

    bool expanded() const { return expanded_; }
    // Opens the list (when there is something to choose) / closes it.
    void Show() { expanded_ = !options.empty(); }
    void Hide();

    // Where option `index` lies while the list is open; rows are as tall as the box.
    Rect OptionRect(int index, const Rect& box, float screenHeight) const;
    // The option under a point, or -1.
    int OptionAt(glm::vec2 point, const Rect& box, float screenHeight) const;

    bool isPressed() const override { return pressed_ != Pressed::None; }
    bool CapturesScreen() const override { return expanded_; }
    void Awake() override { value = Constrain(value); }
    void OnPointerDown(const PointerEvent& e) override;
    void OnPointerUp(const PointerEvent& e, bool overSelf) override;
    void CancelInput() override;

  private:
    enum class Pressed { None, Box, Option };

    bool expanded_ = false;
    Pressed pressed_ = Pressed::None;
    int pressedOption_ = -1;
};

}  // namespace gw
