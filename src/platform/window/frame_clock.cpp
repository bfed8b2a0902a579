#include "platform/window/frame_clock.h"

#include <SDL2/SDL.h>

#include <algorithm>

namespace gw {

int FramePacer::Due(double elapsed, double dt, double speed) {
    owed_ += std::clamp(elapsed, 0.0, kMaxFrameSeconds) * speed;
    const int most = static_cast<int>(kMaxFramesPerLoop * speed);
    // The tolerance keeps a frame from slipping to the next picture over a rounding.
    const int frames = static_cast<int>(owed_ / dt + 1e-9);
    if (frames >= most) {
        // Too slow to keep up: the game slows down rather than leap.
        owed_ = 0;
        return most;
    }
    owed_ -= frames * dt;
    return frames;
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
