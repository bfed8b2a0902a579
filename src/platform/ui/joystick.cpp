/*
 * Turns finger positions or a pad's lean into a handle offset and a direction, both set through
 * SetOffset. Enabled sticks register in a shared list that Find searches by name. A finger
 * outranks Lean until it lifts or input is cancelled.
 */
#include "platform/ui/joystick.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/geometric.hpp>

#include "platform/core/registry.h"

namespace gw {
namespace {
// Holds plain pointers without owning them, so each stick must leave before it dies.
std::vector<Joystick*>& LiveJoysticks() {
    static std::vector<Joystick*> live;
    return live;
}
void Forget(Joystick* joystick) {
    std::erase(LiveJoysticks(), joystick);
}
}  // namespace

Joystick* Joystick::Find(std::string_view name) {
    for (Joystick* j : LiveJoysticks()) {
        if (j->joystickName == name && j->isActiveAndEnabled()) return j;
    }
    return nullptr;
}

Joystick::~Joystick() {
    Forget(this);
}

void Joystick::OnEnable() {
    UiControl::OnEnable();
    if (std::find(LiveJoysticks().begin(), LiveJoysticks().end(), this) == LiveJoysticks().end()) {
        LiveJoysticks().push_back(this);
    }
}

void Joystick::OnDisable() {
    UiControl::OnDisable();
    Forget(this);
}

void Joystick::OnPointerDown(const PointerEvent& e) {
    held_ = true;
    Follow(e);
}

void Joystick::OnPointerDrag(const PointerEvent& e) {
    // After CancelInput, drags are ignored until a new press.
    if (held_) Follow(e);
}

void Joystick::CancelInput() {
    held_ = false;
    direction_ = handle_ = glm::vec2(0.0f);
}

void Joystick::Lean(glm::vec2 direction) {
    if (held_) return;
    // An infinite offset would turn into NaN when divided by its own length.
    if (!std::isfinite(direction.x) || !std::isfinite(direction.y)) direction = glm::vec2(0.0f);
    SetOffset(direction);
}

void Joystick::SetOffset(glm::vec2 offset) {
    const float length = glm::length(offset);
    if (length > 1.0f) offset /= length;
    handle_ = offset;
    direction_ = length < deadZone ? glm::vec2(0.0f) : offset;
}

void Joystick::Follow(const PointerEvent& e) {
    // A 200 by 100 rectangle with handleRange 1 has reach 50, so a finger 25 right of centre gives
    // 0.5.
    const float reach = 0.5f * std::min(e.rect.width(), e.rect.height()) * handleRange;
    // Written as a negation so that NaN is caught along with zero and negative reach, before the
    // division.
    if (!(reach > 0.0f)) {
        direction_ = handle_ = glm::vec2(0.0f);
        return;
    }
    SetOffset((e.position - e.rect.center()) / reach);
}

GW_REGISTER_COMPONENT(Joystick) {
    DescribeControl(t);
    t.field("joystickName", &Joystick::joystickName)
        .field("handleRange", &Joystick::handleRange)
        .field("deadZone", &Joystick::deadZone);
}

}  // namespace gw
