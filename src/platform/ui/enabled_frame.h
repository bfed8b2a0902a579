#pragma once
// The frame in which a reader of keys came on. A key that went down in that frame was
// pressed for what was on screen before it (the Return that opened a dialog, the Escape
// whose BACK brought the menu bar back), so the newcomer leaves that frame's keys alone and
// one press acts once. Something shown between two frames came on before the next press.

#include "platform/core/engine.h"

namespace gw {

class EnabledFrame {
  public:
    // From OnEnable.
    void Mark(Engine& engine) { frame_ = engine.time().frameCount; }
    bool TakesKeys(Engine& engine) const { return engine.time().frameCount != frame_; }

  private:
    int frame_ = -1;
};

}  // namespace gw
