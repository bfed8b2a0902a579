#include <gtest/gtest.h>

#include <vector>

#include "gl_test_support.h"

namespace gw::test {
namespace {

using ParticleDrawing = GlTest;

// A puff in the open darkens the ground behind it; one hidden behind the machine's body is
// not drawn over the body; with no list the picture is the scene's alone.
TEST_F(ParticleDrawing, PuffsBlendOverTheSceneAndHideBehindWhatStandsInFront) {
    Site site = MakeSite();
    const CameraView camera = LookAt({-7, 3.5f, -9}, {0, 1, 0});
    const Image plain = Draw(camera, site.items, site.lighting);

    const glm::vec3 open{0, 0.5f, -5.5f};
    const glm::vec3 hidden{2.45f, 0.26f, 3.15f};  // on the line of sight past the body
    const std::vector<ParticleQuad> puffs{{open, 1.5f, {0, 0, 0, 0.9f}},
                                          {hidden, 1.0f, {0, 0, 0, 0.9f}}};
    renderer_->SetParticles(&puffs);
    const Image dusty = Draw(camera, site.items, site.lighting);
    renderer_->SetParticles(nullptr);
    const Image again = Draw(camera, site.items, site.lighting);

    const glm::ivec2 a = PixelOf(camera, open, {kWidth, kHeight});
    EXPECT_LT(Luminance(dusty.Pixel(a.x, a.y)), 0.5f * Luminance(plain.Pixel(a.x, a.y)));
    const glm::ivec2 b = PixelOf(camera, hidden, {kWidth, kHeight});
    EXPECT_NEAR(Luminance(dusty.Pixel(b.x, b.y)), Luminance(plain.Pixel(b.x, b.y)), 3.0f);
    EXPECT_GT(DifferentPixels(plain, dusty), 50);
    EXPECT_EQ(DifferentPixels(plain, again), 0);
}

}  // namespace
}  // namespace gw::test
