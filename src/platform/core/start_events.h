#pragma once
// Calls a list of bound operations once, when its object starts: in its Start, or `delay`
// seconds of game time after it (frozen while the game is paused). A scene uses it for what
// must happen at the beginning of a level that none of the level's own components does, and
// a delay orders the calls after what the others do in their first frame. Deactivating the
// object before the delay has passed drops the calls for good: an object starts only once.

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/routine.h"

namespace gw {

class StartEvents : public Component {
  public:
    Event onStart;
    float delay = 0;  // seconds of game time; none (0 or less): in Start itself

    void Start() override;

  private:
    Routine FireAfterDelay();
};

}  // namespace gw
