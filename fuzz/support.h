#pragma once
// What every fuzz target shares: a quiet log and device-free services, set once at start.

#include <cstdlib>

#include "platform/log/log.h"

namespace gw::fuzz {

inline void QuietStart() {
    // Headless like the tests: no display, a silent sound device, no lines on the terminal.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("ALSOFT_DRIVERS", "null", 0);
    Log::EnableStandardError(false);
}

}  // namespace gw::fuzz
