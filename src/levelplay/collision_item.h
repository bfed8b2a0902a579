#pragma once
// An obstacle that counts the vehicle's hits for the level's manager. After a counted hit
// it stays quiet for 3 s of game time, so one scrape is one collision; the fourth counted
// collision fails the level. A hit sounds like what was hit: the obstacle's `hitClip`
// through the manager's alarm source, or the alarm's own clip when it has none.

#include "levelplay/parking_manager.h"
#include "platform/audio/audio_source.h"
#include "platform/core/component.h"
#include "platform/core/routine.h"

namespace gw {

class CollisionItem : public Component {
  public:
    Handle<ParkingManager> triggerManager;  // found by the "Manager" tag at creation
    bool CanCollid = false;                 // set during the quiet period after a hit
    AssetRef<AudioClip> hitClip;

    void Start() override;
    void OnCollisionEnter(const Collision& collision) override;

  protected:
    // What an obstacle adds to a counted hit (a parked car's alarm).
    virtual void OnCountedHit() {}

  private:
    void FailLevel(ParkingManager& manager);
    Routine QuietPeriod();
};

}  // namespace gw
