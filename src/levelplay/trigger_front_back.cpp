/*
 * The manager's tFront and tBack follow the entry and exit of a collider whose tag matches this
 * volume's end, so a vehicle standing the wrong way round sets neither.
 */
#include "levelplay/trigger_front_back.h"

#include "platform/core/registry.h"
#include "platform/physics/collider.h"

namespace gw {

void TriggerFrontBack::OnTriggerEnter(Collider& other) {
    SetEnd(other, true);
}

void TriggerFrontBack::OnTriggerExit(Collider& other) {
    SetEnd(other, false);
}

void TriggerFrontBack::SetEnd(Collider& other, bool inside) {
    if (!manager) return;
    // Any type other than Front is treated as Back.
    const bool front = triggerType == TriggerType::Front;
    if (!other.CompareTag(front ? "Front" : "Back")) return;
    (front ? manager->tFront : manager->tBack) = inside;
}

GW_REGISTER_COMPONENT(TriggerFrontBack) {
    t.field("manager", &TriggerFrontBack::manager)
        .field("triggerType", &TriggerFrontBack::triggerType);
}

}  // namespace gw
