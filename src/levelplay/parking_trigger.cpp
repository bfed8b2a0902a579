/*
 * Each physics callback of a corner volume is turned into one write to the manager's flag chosen
 * by tNum; the manager reads the flags in its own Update.
 */
#include "levelplay/parking_trigger.h"

#include "platform/core/registry.h"
#include "platform/physics/collider.h"

namespace gw {
namespace {

bool HoldsCorner(const Collider& other) {
    return other.CompareTag("Player") || other.CompareTag("Trailer");
}

// The numbers run one ahead of the flags: tNum 3 gives t2.
bool ParkingManager::*CornerFlag(int tNum) {
    switch (tNum) {
        case 1:
            return &ParkingManager::t0;
        case 2:
            return &ParkingManager::t1;
        case 3:
            return &ParkingManager::t2;
        case 4:
            return &ParkingManager::t3;
        default:
            return nullptr;
    }
}

}  // namespace

// Set again on every stay call, so when the trailer leaves and clears the flag while the vehicle
// is still inside, the vehicle's next stay call restores it.
void ParkingTrigger::OnTriggerStay(Collider& other) {
    SetCorner(other, true);
}

void ParkingTrigger::OnTriggerExit(Collider& other) {
    SetCorner(other, false);
}

void ParkingTrigger::SetCorner(Collider& other, bool inside) {
    bool ParkingManager::*flag = CornerFlag(tNum);
    if (!flag || !tManager || !HoldsCorner(other)) return;
    tManager.get()->*flag = inside;
}

GW_REGISTER_COMPONENT(ParkingTrigger) {
    t.field("tNum", &ParkingTrigger::tNum).field("tManager", &ParkingTrigger::tManager);
}

}  // namespace gw
