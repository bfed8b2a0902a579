#pragma once
// The size of the window the UI lays itself out in, in pixels. Headless runs keep the
// default; the window sets it whenever its drawable size changes.

namespace gw {

class UiScreen {
  public:
    static constexpr int kDefaultWidth = 1280;
    static constexpr int kDefaultHeight = 720;

    static int width();
    static int height();
    // Sizes below one pixel (a minimised window) count as one, so layout never divides by 0.
    static void Set(int width, int height);
};

}  // namespace gw
