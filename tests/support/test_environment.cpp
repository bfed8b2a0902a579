// Every test program that runs an engine draws and plays without devices: SDL's offscreen
// video driver gives GL without a display, OpenAL's null driver a silent device. Set before
// main, so it holds however the program is started; a value already set wins.

#include <cstdlib>

namespace {

[[maybe_unused]] const bool deviceFreeEnvironment = [] {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("ALSOFT_DRIVERS", "null", 0);
    return true;
}();

}  // namespace
