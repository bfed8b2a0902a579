#pragma once
// How much time each frame of a window run steps.

#include <cstdint>

#include "platform/runner/run_options.h"

namespace gw {

// A stall (a dragged window, a debugger stop) steps at most this much, so the machine is
// not thrown through a wall by one huge step.
inline constexpr double kMaxFrameSeconds = 0.1;
// Play steps the fixed frame time (--dt) as often as the clock goes on, so a level played
// repeats exactly from its recording; a machine too slow for that runs at most this many
// frames between two pictures, and the game slows down.
inline constexpr int kMaxFramesPerLoop = 4;

// How many fixed frames play runs as the clock goes on.
class FramePacer {
  public:
    // Frames due once `elapsed` more seconds have passed, played at `speed` times the clock;
    // a stall counts at most kMaxFrameSeconds.
    int Due(double elapsed, double dt, double speed = 1.0);
    // Time that stood still (a paused replay) is not owed afterwards.
    void Reset() { owed_ = 0; }

  private:
    double owed_ = 0;
};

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
