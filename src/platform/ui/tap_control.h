#pragma once
// A control that acts on a tap: a finger that goes down on it and lifts over it again.
// Lifting elsewhere lets the player back out of a press.

#include "platform/ui/ui_control.h"

namespace gw {

class TapControl : public UiControl {
  public:
    bool isPressed() const override { return pointerDown_; }
    void OnPointerDown(const PointerEvent&) override { pointerDown_ = true; }
    void OnPointerUp(const PointerEvent&, bool overSelf) override;
    void CancelInput() override { pointerDown_ = false; }

  protected:
    virtual void OnTap() = 0;

  private:
    bool pointerDown_ = false;
};

}  // namespace gw
