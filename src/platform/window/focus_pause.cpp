/*
 * Passes focus changes on to the engine's pause, and only when the state really changes.
 */
#include "platform/window/focus_pause.h"

#include "platform/core/engine.h"

namespace gw {

bool FocusPause::EnabledFor(const RunOptions& options) {
    return !options.noFocusPause && !options.fixedStep();
}

void FocusPause::OnFocusChanged(bool focused) {
    if (!enabled_ || paused_ == !focused) return;
    paused_ = !focused;
    engine_.SetPaused(paused_);
}

void FocusPause::SetWanted(bool wanted) {
    enabled_ = allowed_ && wanted;
    // Switching off while paused must resume here, because OnFocusChanged ignores a returning
    // focus once enabled_ is false.
    if (!enabled_ && paused_) {
        paused_ = false;
        engine_.SetPaused(false);
    }
}

}  // namespace gw
