/*
 * Offers the window sizes that suit the display the window is on and applies the one picked.
 * SetDisplayMode rebuilds the list that DisplayModes hands out and refuses a mode missing from it,
 * so a size chosen on a larger screen leaves the window alone. Both refusals come before any call
 * that changes the window.
 */
#include "platform/window/window_host.h"

#include <algorithm>

#include "platform/log/log.h"

namespace gw {
namespace {

constexpr DisplayMode kCommonSizes[] = {{1024, 576},  {1280, 720},  {1366, 768}, {1600, 900},
                                        {1920, 1080}, {2560, 1440}, {3840, 2160}};

}  // namespace

std::vector<DisplayMode> WindowSizesFitting(DisplayMode startSize, int usableWidth,
                                            int usableHeight) {
    // The inner max keeps each upper bound at 1 or more, as std::clamp needs. A 1600x900 start on
    // a usable 1366x728 becomes 1366x728, followed by 1024x576, 1280x720 and full screen.
    const DisplayMode first{std::clamp(startSize.width, 1, std::max(usableWidth, 1)),
                            std::clamp(startSize.height, 1, std::max(usableHeight, 1))};
    std::vector<DisplayMode> modes{first};
    for (const DisplayMode& size : kCommonSizes) {
        if (size.width <= usableWidth && size.height <= usableHeight && !(size == first)) {
            modes.push_back(size);
        }
    }
    modes.push_back({0, 0, true});
    return modes;
}

std::vector<DisplayMode> WindowHost::DisplayModes() const {
    SDL_Rect usable{0, 0, 1280, 720};
    const int display = std::max(SDL_GetWindowDisplayIndex(window_), 0);
    if (SDL_GetDisplayUsableBounds(display, &usable) != 0) {
        SDL_GetDisplayBounds(display, &usable);
    }
    return WindowSizesFitting(startSize_, usable.w, usable.h);
}

bool WindowHost::SetDisplayMode(const DisplayMode& mode) {
    const std::vector<DisplayMode> modes = DisplayModes();
    if (std::find(modes.begin(), modes.end(), mode) == modes.end()) {
        Log::Warning("Window: " + mode.Label() + " does not fit this display; size kept");
        return false;
    }
    if (fixedSize_) {
        Log::Info("Window: " + mode.Label() + " not applied; a fixed-step run keeps --size");
        return false;
    }
    if (mode.fullScreen) {
        SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
        return true;
    }
    // Full screen ends first, since a full-screen window takes its size from the display.
    SDL_SetWindowFullscreen(window_, 0);
    SDL_SetWindowSize(window_, mode.width, mode.height);
    SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    return true;
}

}  // namespace gw
