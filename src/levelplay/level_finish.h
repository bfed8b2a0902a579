#pragma once
// The finish of a cargo or route level: the object a goal activates when the level is done.
// Activated, it wins the level through the level's parking manager, so coins, stars, the
// best time left on the level's clock and the unlock of the next level go as for a parking
// win (a hit still costs a star), and the finish panel offers NEXT, RETRY and MENU. A level
// that already ended (a win, the clock at zero, the fourth hit) stays as it ended.

#include "levelplay/parking_manager.h"
#include "platform/core/component.h"

namespace gw {

class LevelFinish : public Component {
  public:
    // The level's manager; when the scene names none, the active one tagged "Manager".
    Handle<ParkingManager> manager;

    void OnEnable() override;
};

}  // namespace gw
