#include "platform/ui/ui_renderer.h"

#include <memory>

#include <GL/glew.h>
#include <backends/imgui_impl_opengl3.h>
#include <imgui.h>

#include "platform/log/log.h"
#include "platform/ui/glyph_texture.h"
#include "platform/ui/ui_frame.h"
#include "platform/ui/ui_screen.h"

namespace gw {
namespace {

struct GlUi {
    UiFrame frame;
    GlyphTexture glyphs;
    bool ready = false;
};
std::unique_ptr<GlUi> gUi;
bool gFailed = false;

GlUi* Ui() {
    if (gUi || gFailed) return gUi.get();
    auto ui = std::make_unique<GlUi>();
    ui->frame.MakeCurrent();
    ui->ready = ImGui_ImplOpenGL3_Init("#version 330 core");
    if (!ui->ready) {
        Log::Error("UI drawing: the OpenGL backend could not start; the UI stays hidden");
        gFailed = true;
        return nullptr;
    }
    gUi = std::move(ui);
    return gUi.get();
}

}  // namespace

void DrawUi(Engine& engine, int width, int height) {
    UiScreen::Set(width, height);
    GlUi* ui = Ui();
    if (!ui) return;
    ui->frame.MakeCurrent();
    ImGui_ImplOpenGL3_NewFrame();
    ui->glyphs.Adopt();
    // The glyphs are on the GPU now; their pixels in memory (several megabytes at this font
    // size) are made again only if the texture has to be.
    ImGui::GetIO().Fonts->ClearTexData();
    ImDrawData* data = ui->frame.Build(engine, width, height);
    // UI colours are the colours shown: no sRGB encoding on the way out.
    const bool srgb = glIsEnabled(GL_FRAMEBUFFER_SRGB);
    if (srgb) glDisable(GL_FRAMEBUFFER_SRGB);
    ImGui_ImplOpenGL3_RenderDrawData(data);
    if (srgb) glEnable(GL_FRAMEBUFFER_SRGB);
}

void ShutdownUiDrawing() {
    if (gUi) {
        gUi->frame.MakeCurrent();
        ImGui_ImplOpenGL3_Shutdown();
        gUi.reset();
    }
    gFailed = false;
}

}  // namespace gw
