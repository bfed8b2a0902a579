#pragma once
// Leads the driver along a route of checkpoints: at most one is shown at a time, driving
// through it shows the next, and the machine's guide light points at the one to reach. At
// the start every checkpoint is hidden while the light already points at the first; what
// shows the first one is left to the level.

#include <vector>

#include "levelplay/flash_light.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/routine.h"

namespace gw {

class CheckpointManager : public Component {
  public:
    int currentCheckpoint = 0;
    std::vector<Handle<GameObject>> checkpoints;  // in driving order
    Handle<FlashLight> fLight;                    // the machine's, found at the start

    // The checkpoint driven through counts: the next one shows and the light turns to it.
    // After the last, none shows and the light keeps its target.
    void NextCheckpoint();

    void Start() override;

  private:
    Routine Begin();
    void HideAll();
    // The checkpoint with this number, or null when there is none.
    GameObject* CheckpointAt(int index) const;
    void PointLightAt(GameObject* checkpoint);
};

}  // namespace gw
