#pragma once
// A window that loses focus pauses the game, as a phone app sent to the background does:
// the engine tells every component (OnApplicationPause) and makes the saved state durable,
// and the window stops stepping frames until the focus comes back. Runs that step at the
// fixed frame time (scripts, frame counts, screenshots) never pause, so they repeat
// whatever the desktop does; --no-focus-pause turns it off for play too, and the game may
// turn it off and on again (SetWanted) within what the run allows.

#include "platform/runner/run_options.h"

namespace gw {

class Engine;

class FocusPause {
  public:
    FocusPause(Engine& engine, bool allowed)
        : engine_(engine), allowed_(allowed), enabled_(allowed) {}
    static bool EnabledFor(const RunOptions& options);

    void OnFocusChanged(bool focused);
    // The game's own setting; a run that may not pause (EnabledFor) ignores it.
    void SetWanted(bool wanted);
    // No frames are stepped while this holds.
    bool paused() const { return paused_; }

  private:
    Engine& engine_;
    bool allowed_;
    bool enabled_;
    bool paused_ = false;
};

}  // namespace gw
