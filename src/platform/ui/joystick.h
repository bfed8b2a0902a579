#pragma once
// An on-screen stick. A finger pressed on it drags the handle from the centre; the handle's
// offset, over the reach of the stick (half the shorter side of the rectangle, times
// handleRange), gives Horizontal() and Vertical() in -1..+1, kept inside the unit circle so
// a diagonal never reads more than full. Lifting the finger returns both to 0.
// Components find a stick by its name (joystickName) among the enabled, active ones.

#include <string>
#include <string_view>

#include <glm/vec2.hpp>

#include "platform/ui/ui_control.h"

namespace gw {

class Joystick : public UiControl {
  public:
    std::string joystickName;
    float handleRange = 1.0f;
    // Offsets shorter than this share of the reach read as rest.
    float deadZone = 0.0f;

    // The first enabled joystick on an active object with this name, or null.
    static Joystick* Find(std::string_view name);

    float Horizontal() const { return direction_.x; }
    float Vertical() const { return direction_.y; }
    glm::vec2 Direction() const { return direction_; }
    // Where the handle is drawn, as a share of the reach (also inside the dead zone).
    glm::vec2 handleOffset() const { return handle_; }
    bool isPressed() const override { return held_; }
    // A pad's stick leans the on-screen stick while no finger holds it: kept inside the unit
    // circle, NaN reads 0, and the lean holds until the next one.
    void Lean(glm::vec2 direction);

    ~Joystick() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnPointerDown(const PointerEvent& e) override;
    void OnPointerDrag(const PointerEvent& e) override;
    void OnPointerUp(const PointerEvent&, bool) override { CancelInput(); }
    void CancelInput() override;

  private:
    void Follow(const PointerEvent& e);
    // The handle at `offset` (in reaches), held inside the rim; the dead zone reads as still.
    void SetOffset(glm::vec2 offset);

    glm::vec2 direction_{0.0f};
    glm::vec2 handle_{0.0f};
    bool held_ = false;
};

}  // namespace gw
