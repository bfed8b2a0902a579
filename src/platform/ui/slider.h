#pragma once
// A value picked along a track: pressing or dragging moves the value to the finger.
// The value always lies in the range (either order of minValue and maxValue) and is a whole
// number when wholeNumbers is set; onValueChanged carries the new value (float). A slider
// that springsBack is a rate lever: let go, it returns to the middle of its range without
// an event, so each drag starts from rest.

#include <array>
#include <utility>

#include "platform/core/event.h"
#include "platform/core/field_traits.h"
#include "platform/ui/ui_control.h"

namespace gw {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

template <>
struct EnumTable<SliderDirection> {
    static constexpr std::array entries{std::pair{"LeftToRight", SliderDirection::LeftToRight},
                                        std::pair{"RightToLeft", SliderDirection::RightToLeft},
                                        std::pair{"BottomToTop", SliderDirection::BottomToTop},
                                        std::pair{"TopToBottom", SliderDirection::TopToBottom}};
};

class Slider : public UiControl {
  public:
    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    float value = 0.0f;
    SliderDirection direction = SliderDirection::LeftToRight;
    bool springsBack = false;
    Event onValueChanged;

    // Clamps and rounds, and raises onValueChanged when the value changes.
    void SetValue(float v);
    void SetValueWithoutNotify(float v) { value = Constrain(v); }
    // The value as it would be stored: in range, whole if asked; NaN gives the minimum.
    float Constrain(float v) const;
    // 0 at minValue, 1 at maxValue.
    float normalizedValue() const;
    bool isHorizontal() const;
    bool isPressed() const override { return dragging_; }

    // The file's value may lie outside the file's range.
    void Awake() override { value = Constrain(value); }
    void OnPointerDown(const PointerEvent& e) override;
    void OnPointerDrag(const PointerEvent& e) override;
    void OnPointerUp(const PointerEvent&, bool) override { LetGo(); }
    void CancelInput() override { LetGo(); }

  private:
    float ValueAt(const PointerEvent& e) const;
    void LetGo();

    bool dragging_ = false;
};

}  // namespace gw
