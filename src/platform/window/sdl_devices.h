#pragma once
// The input devices the window opens besides keyboard and mouse: game controllers as they
// are plugged in (SDL announces the ones present at start as plugged in too) and the
// machine's accelerometers. Their events then reach the SdlInputFeeder.

#include <SDL2/SDL.h>

#include <map>
#include <vector>

namespace gw {

class SdlDevices {
  public:
    // Starts SDL's controller and sensor parts; one that cannot start is logged and left
    // out, and play goes on with the keyboard and mouse.
    SdlDevices();
    ~SdlDevices();
    SdlDevices(const SdlDevices&) = delete;
    SdlDevices& operator=(const SdlDevices&) = delete;

    // Opens a pad when it is plugged in and closes it when it goes.
    void OnEvent(const SDL_Event& event);

  private:
    void OpenAccelerometers();

    Uint32 started_ = 0;
    std::map<SDL_JoystickID, SDL_GameController*> pads_;
    std::vector<SDL_Sensor*> sensors_;
};

}  // namespace gw
