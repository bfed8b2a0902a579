// Level 0 drawn offscreen at High, as a player sees it once the level has faded in: the
// picture must keep the machine's shadow on the ground and the sky's gradient, so that a
// cheaper frame which drops either fails here.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "gl_test_support.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/quality_level.h"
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

    ShippedWorld world;
    RenderSystem* render = nullptr;
};

TEST_F(LevelPicture, HighKeepsTheMachinesShadowAndTheSkyGradient) {
    const Image picture = Draw(2);
    ASSERT_TRUE(WritePng(OutputPath("level0_high.png"), picture));

    // Where the sun throws the edge of the cab roof onto the ground beside the machine,
    // against the same spot on the other side, which the sun reaches.
    const Light* sun = render->activeLight();
    ASSERT_NE(sun, nullptr);
    Lighting lighting;
    sun->ApplyTo(lighting);
    const glm::vec3 travel = glm::normalize(lighting.sun.direction);
    ASSERT_LT(travel.y, -0.1f) << "the sun is up";
    const Transform& machine = world.Machine().transform();
    const glm::vec3 side = machine.right() * (glm::dot(travel, machine.right()) > 0 ? 1.0f : -1.0f);
    const glm::vec3 roofEdge = machine.position() + side * 0.8f + glm::vec3(0, kRoofHeight, 0);
    const glm::vec3 shade = roofEdge + travel * (kRoofHeight / -travel.y);
    const glm::vec3 across = glm::dot(shade - machine.position(), side) * side;
    const glm::vec3 lit = shade - 2.0f * across;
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

}  // namespace
}  // namespace gw::test
