#pragma once
// A corner volume of the parking place: while the vehicle (or its trailer) stays inside,
// the corner's flag of the manager is set; when it leaves, the flag is cleared.

#include "levelplay/parking_manager.h"
#include "platform/core/component.h"

namespace gw {

class ParkingTrigger : public Component {
  public:
    int tNum = 0;  // 1..4 for the flags t0..t3; other numbers set nothing
    Handle<ParkingManager> tManager;

    void OnTriggerStay(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

  private:
    void SetCorner(Collider& other, bool inside);
};

}  // namespace gw
