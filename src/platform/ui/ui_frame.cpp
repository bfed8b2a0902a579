#include "platform/ui/ui_frame.h"

#include <filesystem>

#include <imgui.h>

#include "platform/log/log.h"
#include "platform/ui/ui_painter.h"
#include "platform/ui/widget_tree.h"

namespace gw {
namespace {

constexpr const char* kSystemFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
// Rasterised large and drawn smaller: labels stay sharp on big screens.
constexpr float kFontPixels = 48.0f;
constexpr float kFallbackFontPixels = 26.0f;
// Latin with the extended letters of Turkish and other European languages, dashes, quotes,
// the bullet and the ellipsis, the arrows, the minus sign and the stars.
constexpr ImWchar kGlyphs[] = {0x0020, 0x017F, 0x2013, 0x2026, 0x2190, 0x2193,
                               0x2212, 0x2212, 0x2605, 0x2606, 0};

}  // namespace

UiFrame::UiFrame() {
    ImGuiContext* previous = ImGui::GetCurrentContext();
    context_ = ImGui::CreateContext();
    ImGui::SetCurrentContext(context_);
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // the UI keeps no ImGui window state between runs
    io.LogFilename = nullptr;
    if (std::filesystem::exists(kSystemFont)) {
        ImFontConfig config;
        config.OversampleH = 1;  // large glyphs need no sub-pixel copies
        font_ = io.Fonts->AddFontFromFileTTF(kSystemFont, kFontPixels, &config, kGlyphs);
    }
    systemFont_ = font_ != nullptr;
    if (!font_) {
        Log::Info("UI font: DejaVu Sans not found, using ImGui's built-in font");
        ImFontConfig config;
        config.SizePixels = kFallbackFontPixels;
        font_ = io.Fonts->AddFontDefault(&config);
    }
    io.Fonts->Build();
    ImGui::SetCurrentContext(previous);
}

UiFrame::~UiFrame() {
    ImGuiContext* previous = ImGui::GetCurrentContext();
    ImGui::DestroyContext(context_);
    if (previous != context_) ImGui::SetCurrentContext(previous);
}

void UiFrame::MakeCurrent() const {
    ImGui::SetCurrentContext(context_);
}

ImDrawData* UiFrame::Build(Engine& engine, int width, int height) {
    MakeCurrent();
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(static_cast<float>(width), static_cast<float>(height));
    io.DeltaTime = 1.0f / 60.0f;  // ImGui's own clock drives nothing of ours
    ImGui::NewFrame();
    tree_.Build(engine, width, height);
    PaintWidgets(tree_, *ImGui::GetForegroundDrawList(), *font_);
    ImGui::Render();
    return ImGui::GetDrawData();
}

}  // namespace gw
