/*
 * Turns a finger's position on the track into a value: ValueAt maps it into the range, and
 * SetValue constrains, stores and announces it. Loading, dragging and springing back all pass
 * through Constrain, which keeps the stored value valid.
 */
#include "platform/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/registry.h"

namespace gw {

float Slider::Constrain(float v) const {
    const float lo = std::min(minValue, maxValue);
    const float hi = std::max(minValue, maxValue);
    // Must precede the clamp, which would let NaN through.
    if (std::isnan(v)) v = minValue;
    v = std::clamp(v, lo, hi);
    if (wholeNumbers) {
        // Rounding may step past an end that is not whole; the nearest whole number inside
        // the range wins then (a range holding none keeps the clamped value).
        const float wholeLo = std::ceil(lo);
        const float wholeHi = std::floor(hi);
        // In 0.5 to 2.5 the value 2.5 rounds to 3 and is pulled back to 2; in 0.2 to 0.8 the whole
        // ends are 1 and 0, so rounding is skipped.
        if (wholeLo <= wholeHi) v = std::clamp(std::round(v), wholeLo, wholeHi);
    }
    return v;
}

void Slider::SetValue(float v) {
    const float next = Constrain(v);
    if (next == value) return;
    // Stored before the event, so listeners that read the slider see the new value.
    value = next;
    onValueChanged.Invoke(value);
}

float Slider::normalizedValue() const {
    if (maxValue == minValue) return 0.0f;
    // A reversed range works as both signs cancel: 4 in 10 to 0 gives -6 / -10 = 0.6.
    return std::clamp((value - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

bool Slider::isHorizontal() const {
    return direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft;
}

float Slider::ValueAt(const PointerEvent& e) const {
    const float length = isHorizontal() ? e.rect.width() : e.rect.height();
    const float along = isHorizontal() ? e.position.x - e.rect.min.x : e.position.y - e.rect.min.y;
    float t = length > 0.0f ? std::clamp(along / length, 0.0f, 1.0f) : 0.0f;
    if (direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom) {
        t = 1.0f - t;
    }
    return minValue + (maxValue - minValue) * t;
}

void Slider::OnPointerDown(const PointerEvent& e) {
    dragging_ = true;
    SetValue(ValueAt(e));
}

void Slider::OnPointerDrag(const PointerEvent& e) {
    if (dragging_) SetValue(ValueAt(e));
}

void Slider::LetGo() {
    // The middle is constrained too: with whole numbers, 0 to 5 rests at 3.
    if (dragging_ && springsBack) SetValueWithoutNotify((minValue + maxValue) / 2);
    dragging_ = false;
}

GW_REGISTER_COMPONENT(Slider) {
    DescribeControl(t);
    t.field("minValue", &Slider::minValue)
        .field("maxValue", &Slider::maxValue)
        .field("wholeNumbers", &Slider::wholeNumbers)
        .field("value", &Slider::value)
        .field("direction", &Slider::direction)
        .field("springsBack", &Slider::springsBack)
        .field("onValueChanged", &Slider::onValueChanged);
    t.op("SetValue", &Slider::SetValue);
}

}  // namespace gw
