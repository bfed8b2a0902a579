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
    // `startSize` is the window as the run opened it (--size): the first of the list, so a
    // player who never chose a size sees the one in use.
    WindowHost(SDL_Window* window, FocusPause& focus, DisplayMode startSize, bool fixedSize)
        : window_(window), focus_(focus), startSize_(startSize), fixedSize_(fixedSize) {}

    std::vector<DisplayMode> DisplayModes() const override;
    bool SetDisplayMode(const DisplayMode& mode) override;
    void SetPauseOnFocusLoss(bool pause) override { focus_.SetWanted(pause); }

  private:
    SDL_Window* window_;
    FocusPause& focus_;
    DisplayMode startSize_;
    bool fixedSize_;
};

// The window sizes that fit in the usable part of the display (less its panels): the start
// size first (held to the display), then the common sizes, smallest first, then full screen.
std::vector<DisplayMode> WindowSizesFitting(DisplayMode startSize, int usableWidth,
                                            int usableHeight);

}  // namespace gw
