// The frame statistics: what a frame drew and where its time went, pass by pass.
#include <gtest/gtest.h>

#include "gl_test_support.h"
#include "platform/render/frame_profile.h"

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
