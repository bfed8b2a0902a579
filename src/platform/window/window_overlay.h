#pragma once
// The window's own layer of Dear ImGui, drawn over the game and its UI: a context with
// ImGui's SDL2 and OpenGL 3 backends. It draws the full-screen ad card: a dark panel over
// everything with the ad's label and the seconds until it closes. The game's UI has its
// own context (ui_renderer.h), so the two never share ImGui state.

struct ImFont;
struct ImGuiContext;
struct SDL_Window;

namespace gw {

struct AdCard;

class WindowOverlay {
  public:
    // Needs the window's GL context current; without the GL backend (logged) it draws
    // nothing. Leaves whichever ImGui context was current as it was.
    explicit WindowOverlay(SDL_Window* window);
    // Before the GL context goes.
    ~WindowOverlay();
    WindowOverlay(const WindowOverlay&) = delete;
    WindowOverlay& operator=(const WindowOverlay&) = delete;

    void DrawAdCard(const AdCard& card);

  private:
    ImGuiContext* context_ = nullptr;
    ImFont* font_ = nullptr;
    bool platformReady_ = false;
    bool rendererReady_ = false;
};

}  // namespace gw
