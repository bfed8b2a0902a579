// The frame statistics: what a frame drew and where its time went, pass by pass.
#include <algorithm>

#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

#include "gl_test_support.h"
#include "platform/render/frame_profile.h"
#include "platform/render/mesh.h"

namespace gw::test {
namespace {

using FrameStatistics = GlTest;

TEST_F(FrameStatistics, CountDrawsViewsAndPassesOfTheFramesDrawn) {
    Site site = MakeSite();
    const CameraView camera = LookAt({-7, 3.5f, -9}, {0, 1, 0});
    FrameProfiler& profiler = renderer_->profiler();
    constexpr int kFrames = 6;
    for (int i = 0; i < kFrames; ++i) {
        profiler.BeginFrame();
        renderer_->Render(camera, site.items, site.lighting);
        profiler.EndFrame();
    }
    const FrameProfile mean = profiler.Average();
    EXPECT_EQ(profiler.framesCounted(), kFrames);
    EXPECT_EQ(mean.views, 1);
    // Fewer draws than objects (one per mesh and material), every triangle of the site.
    EXPECT_GT(mean.drawCalls, 2);
    EXPECT_LT(mean.drawCalls, 2 * static_cast<double>(site.items.size()));
    EXPECT_GT(mean.triangles, 1000);
    EXPECT_GT(mean.wallMs, 0);
    for (RenderPass pass :
         {RenderPass::Shadow, RenderPass::Opaque, RenderPass::Sky, RenderPass::Output}) {
        EXPECT_GT(mean.passCpuMs[static_cast<int>(pass)], 0) << RenderPassName(pass);
    }
    EXPECT_EQ(mean.passCpuMs[static_cast<int>(RenderPass::Ui)], 0) << "no UI was drawn";
}

// A wheel close up keeps all its segments; the same wheel far off, or in a small picture,
// is drawn with the fewest that keep its outline.
TEST_F(FrameStatistics, RoundItemsAreDrawnAsFinelyAsTheyShow) {
    Site site;
    const Material& tyre = site.AddMaterial({0.04f, 0.04f, 0.045f, 1});
    site.Add(PrimitiveKind::Cylinder, {0, 0, 0}, {1.0f, 0.4f, 1.0f}, tyre, {0, 0, 90});
    site.lighting.shadows.enabled = false;
    auto trianglesFrom = [&](float distance) {
        FrameProfiler& profiler = renderer_->profiler();
        profiler.BeginFrame();
        renderer_->Render(LookAt({0, 0, -distance}, {0, 0, 0}), site.items, site.lighting);
        profiler.EndFrame();
        profiler.Average();  // collects the frame just drawn
        return profiler.latest().triangles;
    };
    const double fine = BuildPrimitiveMesh(PrimitiveKind::Cylinder, 0).indices.size() / 3;
    const double coarse =
        BuildPrimitiveMesh(PrimitiveKind::Cylinder, kMeshDetailLevels - 1).indices.size() / 3;
    EXPECT_GE(trianglesFrom(2), fine);
    EXPECT_LT(trianglesFrom(200), fine - coarse + 10);
}

// The shadow map is drawn again only for a move it would show: a machine at rest trembles
// under its suspension by far less than a texel.
TEST_F(FrameStatistics, TheShadowMapIsDrawnAgainOnlyForAMoveItWouldShow) {
    Site site = MakeSite();
    const CameraView camera = LookAt({-7, 3.5f, -9}, {0, 1, 0});
    FrameProfiler& profiler = renderer_->profiler();
    auto drawsAfterMoving = [&](float metres) {
        site.items[1].world =
            glm::translate(glm::mat4(1.0f), glm::vec3(metres, 0, 0)) * site.items[1].world;
        const double before = profiler.Average().drawCalls * profiler.framesCounted();
        profiler.BeginFrame();
        renderer_->Render(camera, site.items, site.lighting);
        profiler.EndFrame();
        return profiler.Average().drawCalls * profiler.framesCounted() - before;
    };
    drawsAfterMoving(0);
    const double still = drawsAfterMoving(0);
    EXPECT_NEAR(drawsAfterMoving(2e-5f), still, 0.5);
    EXPECT_GT(drawsAfterMoving(0.5f), still + 0.5);
    // Small moves add up: once they reach a texel together, the map follows.
    double most = still;
    for (int i = 0; i < 100; ++i) most = std::max(most, drawsAfterMoving(0.001f));
    EXPECT_GT(most, still + 0.5);
}

TEST(FrameProfileText, NamesThePassesThatTookTimeAndLeavesTheRestOut) {
    FrameProfile profile;
    profile.wallMs = 20;
    profile.cpuMs = 35;
    profile.views = 3;
    profile.drawCalls = 110;
    profile.triangles = 37000;
    profile.passGpuMs[static_cast<int>(RenderPass::Opaque)] = 12.5;
    profile.passCpuMs[static_cast<int>(RenderPass::Opaque)] = 9.25;
    profile.passCpuMs[static_cast<int>(RenderPass::Ui)] = 1;
    const std::vector<std::string> expected = {
        "frame 20.00 ms (50.0 fps), CPU 35.00 ms", "3 views, 110 draw calls, 37000 triangles",
        "opaque: GPU 12.50 ms, CPU 9.25 ms", "UI: GPU 0.00 ms, CPU 1.00 ms"};
    EXPECT_EQ(DescribeProfile(profile), expected);
}

}  // namespace
}  // namespace gw::test
