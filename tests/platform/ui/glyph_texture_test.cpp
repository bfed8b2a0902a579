// The UI's glyphs kept as one byte of coverage draw exactly as the backend's RGBA atlas does.

#include <gtest/gtest.h>

#include <GL/glew.h>
#include <backends/imgui_impl_opengl3.h>
#include <imgui.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/render/gl_context.h"
#include "platform/render/screenshot.h"
#include "platform/ui/glyph_texture.h"

namespace gw::test {
namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 96;

// Draws one frame of text and returns its pixels. A null argument leaves the backend's own atlas
// in use, which gives the reference picture.
Image DrawText(GlyphTexture* glyphs) {
    ImGuiIO& io = ImGui::GetIO();
    // No platform backend runs here to fill in the size and the time step, so the test supplies
    // both.
    io.DisplaySize = ImVec2(kWidth, kHeight);
    io.DeltaTime = 1.0f / 60.0f;
    ImGui_ImplOpenGL3_NewFrame();
    // The backend's NewFrame creates its font texture on first use, so Adopt must follow it. It
    // must also precede the text, because draw commands record the texture id current when they
    // are added.
    if (glyphs) glyphs->Adopt();
    ImGui::NewFrame();
    ImGui::GetForegroundDrawList()->AddText(nullptr, 26.0f, ImVec2(8, 30),
                                            IM_COL32(250, 200, 40, 255), "Groundwork 0123");
    ImGui::Render();
    glClearColor(0.1f, 0.2f, 0.3f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
    return ReadPixels(nullptr, {kWidth, kHeight});
}

TEST(GlyphTextureTest, DrawsTheSameTextFromAQuarterOfTheMemory) {
    // The final 0 keeps a driver already set in the environment. SDL reads the variable when video
    // starts, so it is set before the context is created.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    GlContextOptions options;
    options.width = kWidth;
    options.height = kHeight;
    options.hidden = true;
    options.vsync = false;
    std::string error;
    auto context = GlContext::Create(options, error);
    if (!context) GTEST_SKIP() << "No OpenGL 3.3 context here: " << error;
    ImGuiContext* imgui = ImGui::CreateContext();
    ImGui::GetIO().IniFilename = nullptr;
    ASSERT_TRUE(ImGui_ImplOpenGL3_Init("#version 330 core"));
    {
        // The braces end this object's life while the GL context, the backend and ImGui still
        // exist; their shutdown comes after.
        GlyphTexture glyphs;
        // Drawn first, so that the backend's texture id can be noted before Adopt replaces it.
        const Image rgba = DrawText(nullptr);
        const auto backendTexture =
            static_cast<GLuint>(reinterpret_cast<std::intptr_t>(ImGui::GetIO().Fonts->TexID));
        const Image coverage = DrawText(&glyphs);
        const auto adopted =
            static_cast<GLuint>(reinterpret_cast<std::intptr_t>(ImGui::GetIO().Fonts->TexID));
        ASSERT_NE(adopted, backendTexture);
        GLint format = 0, width = 0;
        glBindTexture(GL_TEXTURE_2D, adopted);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT, &format);
        EXPECT_EQ(format, GL_R8);
        glBindTexture(GL_TEXTURE_2D, backendTexture);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
        EXPECT_EQ(width, 1) << "the backend's own atlas gives its memory back";

        int textPixels = 0, different = 0;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                // The text's red is 250 and the background's about 26, so above 150 means mostly
                // covered by a glyph. The count rules out two blank pictures that would match
                // trivially.
                textPixels += rgba.Pixel(x, y).r > 150;
                different += rgba.Pixel(x, y) != coverage.Pixel(x, y);
            }
        }
        EXPECT_GT(textPixels, 200);
        EXPECT_EQ(different, 0);
        // A second frame keeps the copy it has.
        DrawText(&glyphs);
        EXPECT_EQ(static_cast<GLuint>(reinterpret_cast<std::intptr_t>(ImGui::GetIO().Fonts->TexID)),
                  adopted);
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }
    ImGui_ImplOpenGL3_Shutdown();
    ImGui::DestroyContext(imgui);
}

}  // namespace
}  // namespace gw::test
