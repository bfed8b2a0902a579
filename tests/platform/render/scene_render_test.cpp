// The demo scene drawn through the render service into a hidden window, as the executable
// draws a frame before it saves a screenshot.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "gl_test_support.h"
#include "platform/core/engine.h"
#include "platform/log/log.h"
#include "platform/render/bloom_effect.h"
#include "platform/render/camera.h"
#include "platform/render/quality_level.h"
#include "platform/render/render_system.h"
#include "platform/render/sun_shafts_effect.h"

namespace gw::test {
namespace {

// The size of the hidden window and also the size PixelOfWorld projects into. The two must agree,
// or the sampled pixels would miss the objects they are meant for.
constexpr int kShotWidth = 960;
constexpr int kShotHeight = 540;

// An engine with its render service attached to the suite's hidden window.
class SceneDrawing : public GlTest {
  protected:
    // The context is opened once for the suite, while each test builds its own engine on it.
    static void SetUpTestSuite() { OpenContext(kShotWidth, kShotHeight); }

    // The base class may skip the test, and the return then leaves `engine` and `render` null.
    // Returning ends just this function, so a derived SetUp has to check again before it touches
    // them.
    void SetUp() override {
        GlTest::SetUp();
        if (IsSkipped()) return;
        engine = std::make_unique<Engine>(EngineOptions{GW_SOURCE_DIR "/assets"});
        render = engine->system<RenderSystem>();
        ASSERT_NE(render, nullptr);
        ASSERT_TRUE(render->AttachContext(context_.get()));
    }
    // The engine goes first, because its render service was handed the context that belongs to the
    // base class.
    void TearDown() override {
        engine.reset();
        GlTest::TearDown();
    }

    // Advances the engine by fixed steps of 1/60 s and reads the window after the last one. Every
    // call moves the scene on, so images from two calls lie at least one step apart in time.
    Image Frame(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine->Tick(1.0 / 60.0);
        return ReadPixels(nullptr, render->screenSize());
    }
    // Projects through the main camera as it stands now, so the scene must have one, and the
    // result fits an image drawn from that same view.
    glm::ivec2 PixelOfWorld(glm::vec3 world) const {
        return PixelOf(Camera::main()->BuildView(), world, {kShotWidth, kShotHeight});
    }

    std::unique_ptr<Engine> engine;
    // Borrowed from the engine, so it must not be used after the engine is reset.
    RenderSystem* render = nullptr;
};

class DemoScene : public SceneDrawing {
  protected:
    void SetUp() override {
        SceneDrawing::SetUp();
        // A failed ASSERT in the base SetUp returns from that function alone. Without this check
        // the scene would be loaded into an engine that has no working renderer.
        if (IsSkipped() || HasFatalFailure()) return;
        ASSERT_TRUE(engine->scenes().LoadNow("demo")) << engine->scenes().lastError();
        camera = Camera::main();
        ASSERT_NE(camera, nullptr);
    }
    Camera* camera = nullptr;
};

// No light, no render settings, no materials: the defaults alone give a sunny yard.
TEST_F(SceneDrawing, ASceneWithNothingSetIsSunny) {
    // The camera carries the MainCamera tag because PixelOfWorld asks for the main camera.
    ASSERT_TRUE(engine->scenes().LoadDocument("bare", nlohmann::json::parse(R"({"objects": [
      {"name": "Ground", "transform": {"scale": [40, 1, 40]},
       "components": [{"type": "MeshRenderer", "fields": {"mesh": "plane"}}]},
      {"name": "Crate", "transform": {"position": [0, 1, 0], "scale": [2, 2, 2]},
       "components": [{"type": "MeshRenderer"}]},
      {"name": "Eye", "tag": "MainCamera", "transform": {"position": [-6, 4, -8],
       "rotation": [18, 35, 0]}, "components": [{"type": "Camera"}]}]})")));
    Image image = Frame();
    ASSERT_TRUE(WritePng(OutputPath("render_bare.png"), image));
    // Row 0 is the top of the image, so row 2 is sky. The margin of 40 keeps a neutral grey from
    // passing as blue.
    glm::u8vec4 sky = image.Pixel(kShotWidth / 2, 2);
    EXPECT_GT(sky.b, sky.r + 40) << "a blue sky";
    // The default sun's shadow of the crate on the ground.
    glm::vec3 travel = glm::normalize(Lighting{}.sun.direction);
    // Follows the light from the crate's centre, one unit up, down to the ground. `travel.y` is
    // negative, so the factor makes the drop exactly 1. With a travel of (0.8, -0.6, 0) the factor
    // would be 1.67 and the point (1.33, 0, 0), just past the crate's side at x = 1.
    glm::ivec2 shade = PixelOfWorld(glm::vec3(0, 1, 0) + travel * (1 / -travel.y));
    // A spot on the same ground outside the shadow. Comparing the two spots keeps the test
    // independent of the absolute brightness.
    glm::ivec2 open = PixelOfWorld({-3, 0, -3});
    EXPECT_LT(Luminance(image.Pixel(shade.x, shade.y)),
              0.75f * Luminance(image.Pixel(open.x, open.y)));
}

TEST_F(DemoScene, IsDrawnWithItsSkyItsGroundAndTheSecondCamerasPicture) {
    Image image = Frame(3);
    ASSERT_TRUE(render->SaveScreenshot(OutputPath("render_demo.png")));
    ASSERT_EQ(image.width, kShotWidth);
    EXPECT_GT(DistinctColours(image), 5000);
    glm::u8vec4 sky = image.Pixel(kShotWidth / 8, 4);
    EXPECT_GT(sky.b, sky.r + 20) << "blue above";
    glm::u8vec4 ground = image.Pixel(kShotWidth / 2, kShotHeight - 4);
    // Blue may exceed red by less than 20, which grey and brown both satisfy but a blue sky does
    // not.
    EXPECT_LT(ground.b - ground.r, 20) << "earth and asphalt below";

    GameObject* monitorCamera = engine->FindPath("Monitor Camera");
    ASSERT_NE(monitorCamera, nullptr);
    RenderTexture* monitor = monitorCamera->GetComponent<Camera>()->targetTexture.get();
    ASSERT_NE(monitor, nullptr);
    // Reads the camera's own target instead of the window, so this checks what the second camera
    // drew, apart from how the screen shows it.
    Image picture = ReadPixels(monitor, {});
    ASSERT_TRUE(WritePng(OutputPath("render_demo_monitor.png"), picture));
    EXPECT_GT(DistinctColours(picture), 2000) << "the monitor camera drew the site";
    // The screen on its post shows that picture rather than its dark frame.
    glm::ivec2 screen = PixelOfWorld(engine->FindPath("Monitor/Screen")->transform().position());
    EXPECT_GT(Luminance(image.Pixel(screen.x, screen.y)), 60);
}

TEST_F(DemoScene, EffectComponentsTurnTheirEffectsOnAndOff) {
    Image both = Frame(2);
    auto* shafts = camera->GetComponent<SunShaftsEffect>();
    auto* bloom = camera->GetComponent<BloomEffect>();
    ASSERT_TRUE(shafts && bloom);

    shafts->SetEnabled(false);
    Image bloomOnly = Frame();
    ASSERT_TRUE(WritePng(OutputPath("render_demo_no_shafts.png"), bloomOnly));
    // The window has 518400 pixels, so at least 10369 must change here. The bloom check below asks
    // for more than 2592, as bloom alters a smaller part of the picture.
    EXPECT_GT(DifferentPixels(both, bloomOnly), kShotWidth * kShotHeight / 50);
    EXPECT_GT(TotalLuminance(both), TotalLuminance(bloomOnly)) << "rays add light";

    bloom->SetEnabled(false);
    Image plain = Frame();
    ASSERT_TRUE(WritePng(OutputPath("render_demo_plain.png"), plain));
    EXPECT_GT(DifferentPixels(bloomOnly, plain), kShotWidth * kShotHeight / 200);

    shafts->SetEnabled(true);
    bloom->SetEnabled(true);
    // This frame is several ticks later than `both`, so the check also relies on the demo scene
    // looking the same over that time.
    EXPECT_EQ(DifferentPixels(both, Frame()), 0) << "back as it was";
}

TEST_F(DemoScene, DebugLinesShowOnlyWhileTheViewIsOn) {
    Image before = Frame();
    render->SetDebugLineSource([](std::vector<LineSegment>& lines) {
        // Steps of 0.5 are exact in binary, so the loop reaches 4 and gives 17 lines.
        for (float x = -4; x <= 4; x += 0.5f) {
            lines.push_back({{x, 0.5f, 2}, {x, 3, 10}, {1, 0, 1, 1}});
        }
    });
    // The source is already set here, but the view is off. The tolerance of 0 means that not a
    // single pixel may differ.
    EXPECT_EQ(DifferentPixels(before, Frame(), 0), 0) << "off by default";
    render->SetDebugView(true);
    Image lined = Frame();
    ASSERT_TRUE(WritePng(OutputPath("render_demo_lines.png"), lined));
    EXPECT_GT(DifferentPixels(before, lined), 2000);
    // The midpoint of the line at x = 0: halfway from height 0.5 to 3 is 1.75, and from depth 2 to
    // 10 is 6.
    glm::ivec2 middle = PixelOfWorld({0, 1.75f, 6});
    int magenta = 0;
    // A thin line may land a few pixels beside the projected point, so 13 pixels of the row are
    // searched.
    for (int dx = -6; dx <= 6; ++dx) {
        glm::u8vec4 p = lined.Pixel(middle.x + dx, middle.y);
        magenta += p.r > 200 && p.b > 200 && p.g < 60;
    }
    EXPECT_GE(magenta, 1) << "a line crosses the middle of the fan";
}

// What a reflection sets for its cheap extra view reaches the drawing: no lights per pixel,
// so no shadows.
TEST_F(DemoScene, ThePixelLightCountReachesTheRenderer) {
    Image lit = Frame();
    SetPixelLightCount(0);
    Image cheap = Frame();
    // The count is set through a free function and not on the engine, so it is put back before the
    // checks. The last comparison then proves that the picture has fully returned.
    SetPixelLightCount(Lighting{}.pixelLightCount);
    EXPECT_GT(DifferentPixels(lit, cheap), kShotWidth * kShotHeight / 20);
    EXPECT_EQ(DifferentPixels(lit, Frame(), 0), 0);
}

TEST_F(DemoScene, AWindowWithNoCameraIsBlack) {
    // Puts a picture into the window first, so the black below shows that the old frame does not
    // stay on screen.
    Frame();
    for (Camera* c : render->CamerasInDrawOrder()) c->SetEnabled(false);
    Image image = Frame();
    // A total of exactly zero means that each pixel is black.
    EXPECT_EQ(TotalLuminance(image), 0.0);
}

TEST_F(DemoScene, ScreenshotsGoWhereTheyAreAskedOrSayWhyNot) {
    Frame();
    std::string path = OutputPath("render_demo_shot.png");
    // Removes what an earlier run may have left, so that the size check below can't pass on an old
    // file.
    std::filesystem::remove(path);
    EXPECT_TRUE(render->SaveScreenshot(path));
    EXPECT_GT(std::filesystem::file_size(path), 10000u);
    ScopedLogCapture log;
    // The folder does not exist and is not made for the caller: the save returns false and the
    // reason goes to the log.
    EXPECT_FALSE(render->SaveScreenshot(OutputPath("missing/folder/shot.png")));
    EXPECT_TRUE(log.Contains("could not be written"));
}

}  // namespace
}  // namespace gw::test
