// Level 0 drawn offscreen at High, as a player sees it once the level has faded in: the
// picture must keep the machine's shadow on the ground and the sky's gradient, so that a
// cheaper frame which drops either fails here; the shadow is soft under a cloudy sky; and no
// surface the level draws, nor any shipped material, is the checker board of a test pattern.
#include <gtest/gtest.h>

#include <filesystem>
#include <utility>

#include <glm/geometric.hpp>

#include "gl_test_support.h"
#include "platform/core/scene.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/quality_level.h"
#include "platform/render/render_settings.h"
#include "platform/render/render_system.h"
#include "settings/stored_settings.h"
#include "shipped_world.h"

namespace gw::test {
namespace {

constexpr int kPictureWidth = 640;
constexpr int kPictureHeight = 360;
constexpr float kRoofHeight = 2.9f;  // the machine's cab roof above the ground, metres

class LevelPicture : public GlTest {
  protected:
    static void SetUpTestSuite() { OpenContext(kPictureWidth, kPictureHeight); }
    void TearDown() override {
        if (render) render->DetachContext();
        SetQualityLevel(QualitySettings::kLevelCount - 1, true);
        GlTest::TearDown();
    }

    // The level at `quality` with sun shafts and bloom on, faded in; only the last frames
    // are drawn.
    Image Draw(int quality) {
        world.prefs.SetInt(keys::kQuality, quality);
        world.prefs.SetInt(keys::kShaft, kOn);
        world.prefs.SetInt(keys::kAmplifyColor, kOn);
        world.LoadLevel(0);
        world.StepSeconds(4);
        render = world.engine.system<RenderSystem>();
        EXPECT_TRUE(render->AttachContext(context_.get()));
        world.StepFrames(3);
        return ReadPixels(nullptr, render->screenSize());
    }
    glm::ivec2 PixelOfWorld(glm::vec3 point) const {
        return PixelOf(Camera::main()->BuildView(), point, {kPictureWidth, kPictureHeight});
    }
    float GroundLuminance(const Image& picture, glm::vec3 point) const {
        const glm::ivec2 at = PixelOfWorld(point);
        float sum = 0;
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) sum += Luminance(picture.Pixel(at.x + dx, at.y + dy));
        }
        return sum / 9;
    }

    // Where the sun throws the edge of the cab roof onto the ground beside the machine, and
    // the same spot on the other side, which the sun reaches.
    std::pair<glm::vec3, glm::vec3> ShadowSpots() {
        const Light* sun = render->activeLight();
        EXPECT_NE(sun, nullptr);
        if (!sun) return {};
        Lighting lighting;
        sun->ApplyTo(lighting);
        const glm::vec3 travel = glm::normalize(lighting.sun.direction);
        EXPECT_LT(travel.y, -0.1f) << "the sun is up";
        const Transform& machine = world.Machine().transform();
        const glm::vec3 side =
            machine.right() * (glm::dot(travel, machine.right()) > 0 ? 1.0f : -1.0f);
        const glm::vec3 roofEdge = machine.position() + side * 0.8f + glm::vec3(0, kRoofHeight, 0);
        const glm::vec3 shade = roofEdge + travel * (kRoofHeight / -travel.y);
        const glm::vec3 across = glm::dot(shade - machine.position(), side) * side;
        return {shade, shade - 2.0f * across};
    }
    // How much darker the shadow is than the sunlit ground beside it, 0 (no shadow) to 1.
    float ShadowContrast(const Image& picture) {
        const auto [shade, lit] = ShadowSpots();
        const float dark = GroundLuminance(picture, shade), light = GroundLuminance(picture, lit);
        return (light - dark) / std::max(light, 1.0f);
    }

    ShippedWorld world;
    RenderSystem* render = nullptr;
};

TEST_F(LevelPicture, HighKeepsTheMachinesShadowAndTheSkyGradient) {
    const Image picture = Draw(2);
    ASSERT_TRUE(WritePng(OutputPath("level0_high.png"), picture));

    const auto [shade, lit] = ShadowSpots();
    EXPECT_LT(GroundLuminance(picture, shade), 0.8f * GroundLuminance(picture, lit))
        << "shadow at " << PixelOfWorld(shade).x << "," << PixelOfWorld(shade).y << ", lit at "
        << PixelOfWorld(lit).x << "," << PixelOfWorld(lit).y;

    // The sky is blue at the top and paler towards the horizon, seen where nothing stands.
    const CameraView view = Camera::main()->BuildView();
    glm::vec3 ahead = view.Forward();
    ahead = glm::normalize(glm::vec3(ahead.x, 0, ahead.z));
    const int horizon = PixelOfWorld(view.Position() + ahead * 1000.0f).y;
    ASSERT_GT(horizon, 20) << "the camera sees the sky";
    const glm::u8vec4 top = picture.Pixel(kPictureWidth / 8, 2);
    const glm::u8vec4 lower = picture.Pixel(kPictureWidth / 8, horizon - 8);
    EXPECT_GT(top.b, top.r + 20) << "blue overhead";
    EXPECT_GT(int(top.b) - int(top.r), int(lower.b) - int(lower.r) + 8)
        << "bluer overhead than near the horizon";
}

// Cloud takes the sun's direct light and spreads it over the sky: the machine's shadow is
// still there, but it stands out far less from the ground beside it.
TEST_F(LevelPicture, ACloudySkysShadowsAreSofterThanAClearSkys) {
    const float clear = ShadowContrast(Draw(2));
    RenderSettings* settings = RenderSettings::Active();
    ASSERT_NE(settings, nullptr);
    settings->skybox = {"sky_overcast", world.engine.assets().Find<Material>("sky_overcast")};
    ASSERT_TRUE(settings->skybox && settings->skybox->sky);
    world.StepFrames(3);
    const Image cloudy = ReadPixels(nullptr, render->screenSize());
    ASSERT_TRUE(WritePng(OutputPath("level0_cloudy.png"), cloudy));
    EXPECT_GT(clear, 0.25f) << "a clear sky's sun throws a plain shadow";
    EXPECT_LT(ShadowContrast(cloudy), 0.5f * clear);
}

// A checker board reads as a texture gone missing: every surface the level draws, and every
// material the game ships, has a surface of its own.
TEST_F(LevelPicture, NoSurfaceIsTheCheckerBoardOfATestPattern) {
    Draw(2);
    int drawn = 0;
    world.engine.ForEachScene([&](Scene& scene) {
        for (GameObject* root : scene.roots()) {
            for (const MeshRenderer* renderer : root->GetComponentsInChildren<MeshRenderer>(true)) {
                const Material* material = renderer->sharedMaterial();
                if (!material) continue;
                ++drawn;
                EXPECT_NE(material->pattern, "checker")
                    << renderer->gameObject().path() << " (" << material->name << ")";
            }
        }
    });
    EXPECT_GT(drawn, 100) << "the level's renderers were looked at";
    int files = 0;
    for (const auto& entry :
         std::filesystem::directory_iterator(world.engine.assets().root() / "materials")) {
        const std::string name = entry.path().stem().string();
        const auto material = world.engine.assets().Find<Material>(name);
        ASSERT_NE(material, nullptr) << name;
        EXPECT_NE(material->pattern, "checker") << "materials/" << name << ".json";
        ++files;
    }
    EXPECT_GT(files, 50);
}

}  // namespace
}  // namespace gw::test
