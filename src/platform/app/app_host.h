#pragma once
// What the game may ask of the program it runs in: the window's size, whether losing the
// focus pauses the game, and opening an address in the browser. A run without a window
// (headless, tests) lists no window sizes and changes nothing but still opens addresses
// with the desktop's opener; the window run puts its own host in place.

#include <string>
#include <vector>

namespace gw {

struct DisplayMode {
    int width = 0;
    int height = 0;
    bool fullScreen = false;  // the whole display, at its own size

    // "1280 x 720" or "Full screen".
    std::string Label() const;
    bool operator==(const DisplayMode&) const = default;
};

class AppHost {
  public:
    virtual ~AppHost() = default;

    // The sizes the window can take on this display, smallest first, full screen last; empty
    // without a window.
    virtual std::vector<DisplayMode> DisplayModes() const { return {}; }
    // False when there is no window or the mode is not one of DisplayModes().
    virtual bool SetDisplayMode(const DisplayMode&) { return false; }
    // A run told on its command line never to pause keeps playing whatever this says.
    virtual void SetPauseOnFocusLoss(bool) {}
    // Only http and https addresses are opened (open_url.h); false when refused or failed.
    virtual bool OpenUrl(const std::string& url);
};

}  // namespace gw
