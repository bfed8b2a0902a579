#pragma once
// The host of a game in a window: the sizes the window can take on its display, the focus
// pause the game asks for, and addresses opened with the desktop's opener. Runs that step at
// the fixed frame time (scripts, pictures) keep the size they were started with, so they
// repeat whatever the stored settings say.

#include <SDL2/SDL.h>

#include "platform/app/app_host.h"
#include "platform/window/focus_pause.h"

namespace gw {

class WindowHost : public AppHost {
  public:
    WindowHost(SDL_Window* window, FocusPause& focus, bool fixedSize)
        : window_(window), focus_(focus), fixedSize_(fixedSize) {}

    std::vector<DisplayMode> DisplayModes() const override;
    bool SetDisplayMode(const DisplayMode& mode) override;
    void SetPauseOnFocusLoss(bool pause) override { focus_.SetWanted(pause); }

  private:
    SDL_Window* window_;
    FocusPause& focus_;
    bool fixedSize_;
};

// The common window sizes that fit in `usable` (the display less its panels), smallest
// first, then full screen; on a display smaller than all of them, the usable size itself.
std::vector<DisplayMode> WindowSizesFitting(int usableWidth, int usableHeight);

}  // namespace gw
