// The card over a full-screen ad and the banner strip, drawn for real (offscreen without a
// display).

#include <gtest/gtest.h>

#include <GL/glew.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "platform/render/gl_context.h"
#include "platform/render/screenshot.h"
#include "platform/window/ad_views.h"
#include "platform/window/window_overlay.h"

namespace gw::test {
namespace {

int Brightness(glm::u8vec4 p) {
    return p.r + p.g + p.b;
}

// A 640x360 offscreen window filled with a bright green game picture, then the overlay
// drawn over it; empty when this machine has no OpenGL 3.3.
Image DrawOverGreen(const std::optional<AdBanner>& banner, const std::optional<AdCard>& card,
                    std::string& error) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    GlContextOptions options;
    options.width = 640;
    options.height = 360;
    options.hidden = true;
    options.vsync = false;
    auto context = GlContext::Create(options, error);
    if (!context) return {};
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, 640, 360);
    glClearColor(0.2f, 0.9f, 0.3f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    WindowOverlay overlay(context->window());
    overlay.Draw(banner, card);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    return ReadPixels(nullptr, context->drawableSize());
}

TEST(WindowOverlayTest, AdCardCoversTheGameWithADarkPanelAndItsText) {
    std::string error;
    const Image picture = DrawOverGreen(std::nullopt, AdCard{"Interstitial ad (inter)", 2}, error);
    if (picture.empty()) GTEST_SKIP() << "No OpenGL 3.3 context here: " << error;
    WritePng(std::string(GW_BINARY_DIR) + "/window_overlay_ad.png", picture);

    // Nothing of the green game shows through at the edges; the panel sits in the middle.
    EXPECT_LT(Brightness(picture.Pixel(5, 5)), 120);
    EXPECT_LT(picture.Pixel(5, 5).g, 40);
    const glm::u8vec4 panel = picture.Pixel(320, 170);
    EXPECT_GT(Brightness(panel), Brightness(picture.Pixel(5, 5)));
    // The label (light) and the countdown (amber) are drawn on the panel.
    int light = 0, amber = 0;
    for (int y = 90; y < 270; ++y) {
        for (int x = 100; x < 540; ++x) {
            const glm::u8vec4 p = picture.Pixel(x, y);
            light += p.r > 200 && p.g > 200 && p.b > 200;
            amber += p.r > 200 && p.g > 140 && p.b < 80;
        }
    }
    EXPECT_GT(light, 50);
    EXPECT_GT(amber, 30);
}

TEST(WindowOverlayTest, BannerIsALightStripAtItsPlaceAndTheGameShowsAroundIt) {
    const Rect rect = BannerRect({640, 360}, BannerPosition::TopCenter);  // 192..448, 320..360
    std::string error;
    const Image picture =
        DrawOverGreen(AdBanner{"Banner (banner)", rect, Color::Clear()}, std::nullopt, error);
    if (picture.empty()) GTEST_SKIP() << "No OpenGL 3.3 context here: " << error;
    WritePng(std::string(GW_BINARY_DIR) + "/window_overlay_banner.png", picture);
    // Pixel rows count from the top of the picture.
    const glm::u8vec4 inside = picture.Pixel(250, 20);
    EXPECT_GT(inside.r, 200);
    EXPECT_GT(inside.b, 200);
    for (const glm::ivec2 outside :
         {glm::ivec2{100, 20}, glm::ivec2{320, 60}, glm::ivec2{5, 300}}) {
        const glm::u8vec4 p = picture.Pixel(outside.x, outside.y);
        EXPECT_GT(p.g, 180) << outside.x << "," << outside.y;
        EXPECT_LT(p.r, 120) << outside.x << "," << outside.y;
    }
}

}  // namespace
}  // namespace gw::test
