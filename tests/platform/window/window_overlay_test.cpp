// The card over a full-screen ad, drawn for real (offscreen without a display).

#include <gtest/gtest.h>

#include <GL/glew.h>

#include <cstdlib>
#include <memory>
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

TEST(WindowOverlayTest, AdCardCoversTheGameWithADarkPanelAndItsText) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    GlContextOptions options;
    options.width = 640;
    options.height = 360;
    options.hidden = true;
    options.vsync = false;
    std::string error;
    auto context = GlContext::Create(options, error);
    if (!context) GTEST_SKIP() << "No OpenGL 3.3 context here: " << error;

    // A bright game picture under the ad.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, 640, 360);
    glClearColor(0.2f, 0.9f, 0.3f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    Image picture;
    {
        WindowOverlay overlay(context->window());
        overlay.Draw(std::nullopt, AdCard{"Interstitial ad (inter)", 2});
        picture = ReadPixels(nullptr, context->drawableSize());
    }
    ASSERT_FALSE(picture.empty());
    WritePng(std::string(GW_BINARY_DIR) + "/window_overlay_ad.png", picture);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));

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

}  // namespace
}  // namespace gw::test
