/*
 * Paints a frame's ad banner, replay bar, full-screen ad card and statistics on top of whatever is
 * already in the framebuffer. The constructor sets up a private ImGui context with its font and
 * backends, and Draw runs one complete ImGui frame in it, from new frame to GL draw calls. The
 * Draw helpers only add shapes to the foreground list Draw hands them, so they work only inside
 * that frame. Each entry point makes the private context current and puts the caller's back before
 * it returns.
 */
#include "platform/window/window_overlay.h"

#include <GL/glew.h>
#include <SDL2/SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "platform/log/log.h"
#include "platform/ui/shape_painter.h"
#include "platform/window/ad_views.h"

namespace gw {
namespace {

// When this file is missing, the constructor falls back to ImGui's built-in font.
constexpr const char* kFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
// The size the glyphs are rasterised at; text drawn at other sizes is scaled from it, so much
// larger text turns soft.
constexpr float kFontPixels = 40.0f;
// Sizes on a 720-pixel-high window; the card grows with the window.
constexpr float kReferenceHeight = 720.0f;
constexpr float kLabelPixels = 40.0f;
constexpr float kCountPixels = 30.0f;
constexpr float kStatisticsPixels = 16.0f;

// Measures the text on one unwrapped line and starts it half its width left of centreX: 120 wide
// about 640 starts at 580. `top` is the upper edge of the line, not its baseline.
void CentreText(ImDrawList& list, ImFont& font, float size, float centreX, float top, ImU32 colour,
                const std::string& text) {
    const ImVec2 extent = font.CalcTextSizeA(size, 1e9f, 0.0f, text.c_str());
    list.AddText(&font, size, ImVec2(centreX - extent.x * 0.5f, top), colour, text.c_str());
}

}  // namespace

// Badge, corners and text are fractions of the strip's height, so the card keeps its look at any
// banner size.
void WindowOverlay::DrawBanner(ImDrawList& list, ImVec2 screen, const AdBanner& banner) {
    // The UI's rectangles are drawable pixels counted up from the bottom; ImGui draws in
    // window points counted down from the top.
    const ImVec2 points = ImGui::GetIO().DisplayFramebufferScale;
    // The flip makes the rectangle's upper edge, max.y, the smaller y. At scale 2 on a screen 720
    // points high, a strip from 1340 to 1440 pixels runs from 720 - 720 = 0 to 720 - 670 = 50
    // points.
    const ImVec2 min(banner.rect.min.x / points.x, screen.y - banner.rect.max.y / points.y);
    const ImVec2 max(banner.rect.max.x / points.x, screen.y - banner.rect.min.y / points.y);
    const float h = max.y - min.y;
    list.AddRectFilled(min, max, ToImColor(banner.background));
    // The ad itself: a light card with the network's small "Ad" badge.
    const float inset = h * 0.06f;
    list.AddRectFilled(ImVec2(min.x + inset, min.y + inset), ImVec2(max.x - inset, max.y - inset),
                       IM_COL32(244, 246, 248, 255), h * 0.12f);
    const ImVec2 badge(min.x + h * 0.22f, min.y + h * 0.22f);
    list.AddRectFilled(badge, ImVec2(badge.x + h * 0.5f, badge.y + h * 0.3f),
                       IM_COL32(242, 183, 5, 255), h * 0.06f);
    list.AddText(font_, h * 0.24f, ImVec2(badge.x + h * 0.08f, badge.y + h * 0.03f),
                 IM_COL32(27, 36, 48, 255), "Ad");
    // The badge ends 0.72 of the height in from the left, so the label is centred a little right
    // of the middle.
    CentreText(list, *font_, h * 0.34f, (min.x + max.x) * 0.5f + h * 0.2f, min.y + h * 0.31f,
               IM_COL32(27, 36, 48, 255), banner.label);
}

WindowOverlay::WindowOverlay(SDL_Window* window) {
    // Read before CreateContext, which may make the new context current when there was none.
    ImGuiContext* previous = ImGui::GetCurrentContext();
    context_ = ImGui::CreateContext();
    ImGui::SetCurrentContext(context_);
    ImGuiIO& io = ImGui::GetIO();
    // With null names ImGui neither reads nor writes its settings and log files in the working
    // directory.
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    if (std::filesystem::exists(kFontFile)) {
        font_ = io.Fonts->AddFontFromFileTTF(kFontFile, kFontPixels);
    }
    // The drawing code dereferences font_ without a check, so it must not stay null.
    if (!font_) font_ = io.Fonts->AddFontDefault();
    // ImGui's SDL2 backend ignores the GL context argument; it only needs the window.
    platformReady_ = ImGui_ImplSDL2_InitForOpenGL(window, SDL_GL_GetCurrentContext());
    rendererReady_ = ImGui_ImplOpenGL3_Init("#version 330 core");
    if (!platformReady_ || !rendererReady_) {
        Log::Error("Window overlay: ImGui's backends could not start; ads show no card or banner");
    }
    ImGui::SetCurrentContext(previous);
}

// The backends are shut down with their own context current and before it is destroyed, and only
// those that started.
WindowOverlay::~WindowOverlay() {
    ImGuiContext* previous = ImGui::GetCurrentContext();
    ImGui::SetCurrentContext(context_);
    if (rendererReady_) ImGui_ImplOpenGL3_Shutdown();
    if (platformReady_) ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext(context_);
    // If the overlay's own context was the current one it is gone now and must not be made current
    // again.
    if (previous != context_) ImGui::SetCurrentContext(previous);
}

void WindowOverlay::Draw(const std::optional<AdBanner>& banner, const std::optional<AdCard>& card,
                         const std::vector<std::string>& statistics,
                         const ReplayBarView* replayBar) {
    if (!platformReady_ || !rendererReady_ ||
        (!banner && !card && statistics.empty() && !replayBar)) {
        return;
    }
    ImGuiContext* previous = ImGui::GetCurrentContext();
    ImGui::SetCurrentContext(context_);
    // The first call uploads the font atlas as a texture, so the atlas pixels may be cleared only
    // after it.
    ImGui_ImplOpenGL3_NewFrame();
    glyphs_.Adopt();
    ImGui::GetIO().Fonts->ClearTexData();  // on the GPU now, as in the game's UI
    // Sets DisplaySize and DisplayFramebufferScale, which the layout below depends on.
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();

    ImDrawList& list = *ImGui::GetForegroundDrawList();
    const ImVec2 screen = ImGui::GetIO().DisplaySize;
    // A draw list paints in the order it is filled, so the order of these calls is the stacking
    // order.
    if (banner) DrawBanner(list, screen, *banner);
    if (replayBar) DrawReplayBar(list, *font_, LayoutReplayBar(screen), *replayBar);
    if (card) DrawCard(list, screen, *card);
    if (!statistics.empty()) DrawStatistics(list, statistics);
    ImGui::Render();

    // Overlay colours are the colours shown: no sRGB encoding on the way out.
    const bool srgb = glIsEnabled(GL_FRAMEBUFFER_SRGB);
    if (srgb) glDisable(GL_FRAMEBUFFER_SRGB);
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
    if (srgb) glEnable(GL_FRAMEBUFFER_SRGB);
    ImGui::SetCurrentContext(previous);
}

void WindowOverlay::DrawCard(ImDrawList& list, ImVec2 screen, const AdCard& card) {
    // A window 1440 points high gives 2; the floor of 0.25 is reached at 180 points.
    const float scale = std::max(screen.y / kReferenceHeight, 0.25f);
    list.AddRectFilled(ImVec2(0, 0), screen, IM_COL32(10, 12, 16, 255));
    const ImVec2 half(screen.x * 0.5f, screen.y * 0.5f);
    // At 1280 by 720 the panel is 720 wide, as 80% would be 1024; at 800 by 720 the 80% limit
    // holds it to 640.
    const ImVec2 panel(std::min(screen.x * 0.8f, 720.0f * scale), 220.0f * scale);
    list.AddRectFilled(ImVec2(half.x - panel.x * 0.5f, half.y - panel.y * 0.5f),
                       ImVec2(half.x + panel.x * 0.5f, half.y + panel.y * 0.5f),
                       IM_COL32(34, 38, 46, 255), 18.0f * scale);
    CentreText(list, *font_, kLabelPixels * scale, half.x, half.y - 70.0f * scale,
               IM_COL32(240, 240, 240, 255), card.label);
    CentreText(list, *font_, kCountPixels * scale, half.x, half.y + 20.0f * scale,
               IM_COL32(242, 183, 5, 255), "Closes in " + std::to_string(card.secondsLeft) + " s");
}

// The text keeps its size in any window. The box adds 8 points of margin at the sides and 6 above
// and below: three lines of 20 make it 72 high.
void WindowOverlay::DrawStatistics(ImDrawList& list, const std::vector<std::string>& lines) {
    const float lineHeight = kStatisticsPixels * 1.25f;
    float width = 0;
    for (const std::string& line : lines) {
        width =
            std::max(width, font_->CalcTextSizeA(kStatisticsPixels, 1e9f, 0.0f, line.c_str()).x);
    }
    const ImVec2 origin(8, 8);
    list.AddRectFilled(origin,
                       ImVec2(origin.x + width + 16, origin.y + lineHeight * lines.size() + 12),
                       IM_COL32(0, 0, 0, 170), 6);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        list.AddText(font_, kStatisticsPixels,
                     ImVec2(origin.x + 8, origin.y + 6 + lineHeight * static_cast<float>(i)),
                     IM_COL32(235, 235, 235, 255), lines[i].c_str());
    }
}

}  // namespace gw
