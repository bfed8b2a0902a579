#pragma once
// The window's own layer of Dear ImGui, drawn over the game and its UI: a context with
// ImGui's SDL2 and OpenGL 3 backends. It draws the local ad network's banner strip and its
// full-screen ad card: a dark panel over everything with the ad's label and the seconds
// until it closes; and, when asked, the frame statistics in the top left corner. The game's
// UI has its own context (ui_renderer.h), so the two never share ImGui state.

#include <optional>
#include <string>
#include <vector>

#include "platform/ui/glyph_texture.h"
#include "platform/window/ad_views.h"
#include "platform/window/replay_bar.h"

struct SDL_Window;

namespace gw {

class WindowOverlay {
  public:
    // Needs the window's GL context current; without the GL backend (logged) it draws
    // nothing. Leaves whichever ImGui context was current as it was.
    explicit WindowOverlay(SDL_Window* window);
    // Before the GL context goes.
    ~WindowOverlay();
    WindowOverlay(const WindowOverlay&) = delete;
    WindowOverlay& operator=(const WindowOverlay&) = delete;

    // One overlay frame with whichever is given; the card goes over the banner, the
    // statistics (one string a line, none when empty) over both.
    // The replay bar, when given, goes over the banner and under the card.
    void Draw(const std::optional<AdBanner>& banner, const std::optional<AdCard>& card,
              const std::vector<std::string>& statistics = {},
              const ReplayBarView* replayBar = nullptr);

  private:
    void DrawBanner(ImDrawList& list, ImVec2 screen, const AdBanner& banner);
    void DrawCard(ImDrawList& list, ImVec2 screen, const AdCard& card);
    void DrawStatistics(ImDrawList& list, const std::vector<std::string>& lines);

    ImGuiContext* context_ = nullptr;
    ImFont* font_ = nullptr;
    GlyphTexture glyphs_;
    bool platformReady_ = false;
    bool rendererReady_ = false;
};

}  // namespace gw
