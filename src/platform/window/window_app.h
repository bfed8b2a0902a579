#pragma once
// The game in a window: an OpenGL window (resizable, sharp on high-DPI screens), the
// renderer attached to it, and the loop that feeds SDL's input to the engine, steps the
// session, draws the UI and any full-screen ad over the 3D picture and shows the frame.
//
// Without a display the window is drawn through SDL's offscreen driver. Picture runs
// (--screenshot) keep the window hidden and write the last frame of the run as PNG.
// Keys of the window itself (the game sees them too): F11 full screen on and off, F12 a
// screenshot into the data folder (screenshot-YYYYmmdd-HHMMSS.png). Losing focus pauses
// the game unless --no-focus-pause is given or the game turns it off (focus_pause.h; the
// game reaches the window through its host, window_host.h); closing the window ends the
// run as the end of a timed run does: dumps written, saved state stored.

#include "platform/runner/run_options.h"

namespace gw {

class Session;

// Exit status when no OpenGL window can be opened at all.
inline constexpr int kNoWindow = 4;

// Runs an opened session to its end and finishes it; the exit status of the run.
int RunWindowed(Session& session, const RunOptions& options);

}  // namespace gw
