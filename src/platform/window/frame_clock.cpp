/*
 * Measures real time with SDL's performance counter and turns it into the step of a frame.
 */
#include "platform/window/frame_clock.h"

#include <SDL2/SDL.h>

#include <algorithm>

namespace gw {

double FrameSeconds(const RunOptions& options, double elapsedSeconds) {
    // A fixed step ignores the elapsed time and is not capped.
    if (options.fixedStep()) return options.dt;
    return std::clamp(elapsedSeconds, 0.0, kMaxFrameSeconds);
}

double FrameClock::Lap() {
    const double seconds = SinceLap();
    Restart();
    return seconds;
}

double FrameClock::SinceLap() const {
    return static_cast<double>(SDL_GetPerformanceCounter() - last_) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

void FrameClock::WaitUntil(double seconds) const {
    const double rest = seconds - SinceLap();
    // SDL_Delay takes whole milliseconds, so the fraction is cut: 16.67 ms left asks for 16.
    if (rest > 0) SDL_Delay(static_cast<Uint32>(rest * 1000.0));
}

void FrameClock::Restart() {
    last_ = SDL_GetPerformanceCounter();
}

}  // namespace gw
