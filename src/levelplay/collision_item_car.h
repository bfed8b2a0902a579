#pragma once
// A parked car: an obstacle whose counted hits also set off its alarm, lights blinking
// every AlarmDelay seconds for the rest of the level, and its own sound.

#include <vector>

#include "levelplay/collision_item.h"
#include "platform/render/light.h"

namespace gw {

class CollisionItemCar : public CollisionItem {
  public:
    std::vector<Handle<Light>> AlarmLights;
    float AlarmDelay = 0.5f;

  protected:
    void OnCountedHit() override;

  private:
    Routine Alarm();
    RoutineHandle alarm_;
};

}  // namespace gw
