#pragma once
// How much time each frame of a window run steps.

#include <cstdint>

#include "platform/runner/run_options.h"

namespace gw {

// A stall (a dragged window, a debugger stop) steps at most this much, so the machine is
// not thrown through a wall by one huge step.
inline constexpr double kMaxFrameSeconds = 0.1;
// Play without a display's vertical sync (offscreen, or a driver that refuses it) waits out
// the rest of this frame time rather than spinning a core on frames nobody asked for.
inline constexpr double kPacedFrameSeconds = 1.0 / 60.0;

// The fixed frame time for runs that must repeat, else the real time since the previous
// frame, at most kMaxFrameSeconds.
double FrameSeconds(const RunOptions& options, double elapsedSeconds);

// Real time between frames, from SDL's performance counter.
class FrameClock {
  public:
    FrameClock() { Restart(); }
    // Seconds since the previous Lap or Restart.
    double Lap();
    double SinceLap() const;
    // Sleeps until `seconds` have passed since the previous Lap or Restart.
    void WaitUntil(double seconds) const;
    // Time while paused is not play time.
    void Restart();

  private:
    std::uint64_t last_ = 0;
};

}  // namespace gw
