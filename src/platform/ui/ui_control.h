#pragma once
// The base of the widgets that take touches and keys. The UI system finds the topmost
// control under a new touch and sends it that finger's down, drags and up; it sends keys to
// every control that takes input this frame and did not come on during it. A control stops
// being held (CancelInput) when it is disabled, hidden, made non-interactable, or its canvas
// goes away, so nothing stays pressed behind a closed screen.

#include <span>

#include <glm/vec2.hpp>

#include "platform/core/component.h"
#include "platform/core/registry.h"
#include "platform/input/input.h"
#include "platform/ui/enabled_frame.h"
#include "platform/ui/rect.h"

namespace gw {

struct PointerEvent {
    int fingerId = 0;
    glm::vec2 position{0.0f};  // pixels, bottom-left origin, y up
    Rect rect;                 // the control's rectangle this frame
    float scale = 1.0f;        // the canvas's pixels per unit
    float screenHeight = 0.0f;
};

class UiControl : public Component {
  public:
    bool interactable = true;

    // Interactable, enabled and on an active object.
    bool IsInteractable() const { return interactable && isActiveAndEnabled(); }
    // Drawn as pushed in.
    virtual bool isPressed() const { return false; }
    // Drawn with a ring: the control that keys act on (UiNavigator).
    bool focused() const { return focused_; }
    void SetFocused(bool focused) { focused_ = focused; }

    virtual void OnPointerDown(const PointerEvent&) {}
    virtual void OnPointerDrag(const PointerEvent&) {}
    // overSelf: the finger lifted over this control (a tap that stays on a button clicks).
    virtual void OnPointerUp(const PointerEvent&, bool /*overSelf*/) {}
    virtual void OnKeys(const Input&) {}
    // Fingers and keys let go; safe to call at any time and more than once.
    virtual void CancelInput() {}
    // While true every new touch goes to this control, wherever it lands: an open list.
    virtual bool CapturesScreen() const { return false; }

    // Not in the frame the control came on: that frame's keys were pressed for what showed.
    bool TakesKeysNow() const { return enabledFrame_.TakesKeys(engine()); }

    // Controls that need OnEnable or OnDisable themselves call these too.
    void OnEnable() override { enabledFrame_.Mark(engine()); }
    void OnDisable() override { CancelInput(); }

  protected:
    // False, with a warning naming the object, when a script acts on a control that a
    // finger could not use now.
    bool AcceptsScriptedInput(const char* action) const;

  private:
    bool focused_ = false;
    EnabledFrame enabledFrame_;
};

bool AnyKeyDown(const Input& input, std::span<const KeyCode> keys);
bool AnyKeyHeld(const Input& input, std::span<const KeyCode> keys);

// The fields every control registers.
template <class T>
void DescribeControl(TypeBuilder<T>& t) {
    bool T::*interactable = &T::interactable;  // the member as the derived type's own
    t.field("interactable", interactable);
}

}  // namespace gw
