// One frame of a construction yard of about 50 primitives at 1280 x 720 through SDL's
// offscreen driver: shadows, sky, bloom and sun shafts, at quality 2 (high) and 0 (low).
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdlib>
#include <glm/gtc/matrix_transform.hpp>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/renderer.h"
#include "platform/render/texture_patterns.h"
#include "support/offscreen_gl.h"

namespace {

// Builds a yard of primitives in memory and times the renderer drawing it. A Yard owns its
// materials, the draw items that point at them and the lighting, so it must outlive every Render
// call that uses it. SharedStage sets up the GL context and renderer once, and both quality runs
// draw with them. BM_RenderYard sets the size and quality, places the camera, draws a few frames
// off the clock and then times one frame per iteration.
struct Yard {
    // Held by pointer so that each material keeps its address when the vector grows or the Yard is
    // moved; the items store those addresses.
    std::vector<std::unique_ptr<gw::Material>> materials;
    std::vector<gw::DrawItem> items;
    gw::Lighting lighting;

    // The yard keeps ownership. The returned pointer lets the caller go on changing the material,
    // as MakeYard does to give the dirt its texture.
    gw::Material* Paint(glm::vec4 color, float smoothness) {
        materials.push_back(std::make_unique<gw::Material>());
        materials.back()->color = color;
        materials.back()->smoothness = smoothness;
        return materials.back().get();
    }
    void Add(gw::PrimitiveKind kind, glm::vec3 at, glm::vec3 size, const gw::Material* material,
             float yawDegrees = 0, float rollDegrees = 0) {
        // The product applies from right to left: scale, roll about z, yaw about y, then the move.
        // Scaling comes first so that size is measured along the primitive's own axes, before any
        // turn.
        glm::mat4 world = glm::translate(glm::mat4(1.0f), at) *
                          glm::rotate(glm::mat4(1.0f), glm::radians(yawDegrees), {0, 1, 0}) *
                          glm::rotate(glm::mat4(1.0f), glm::radians(rollDegrees), {0, 0, 1}) *
                          glm::scale(glm::mat4(1.0f), size);
        items.push_back({kind, world, material});
    }
};

Yard MakeYard() {
    using gw::PrimitiveKind;
    Yard yard;
    gw::Material* dirt = yard.Paint({0.23f, 0.16f, 0.10f, 1}, 0.1f);
    dirt->SetTexture(gw::kMainTex, std::make_shared<gw::ImageTexture>(
                                       gw::NoiseImage(256, glm::vec4(1), 0.35f, 3)));
    dirt->textureScale = glm::vec2(24);
    gw::Material* paint = yard.Paint({0.90f, 0.50f, 0.02f, 1}, 0.6f);
    gw::Material* steel = yard.Paint({0.22f, 0.24f, 0.27f, 1}, 0.7f);
    gw::Material* rubber = yard.Paint({0.04f, 0.04f, 0.045f, 1}, 0.2f);
    gw::Material* concrete = yard.Paint({0.40f, 0.40f, 0.37f, 1}, 0.2f);
    gw::Material* cone = yard.Paint({0.90f, 0.15f, 0.01f, 1}, 0.3f);
    // The only material here with an alpha below 1.
    gw::Material* glass = yard.Paint({0.5f, 0.6f, 0.7f, 0.35f}, 0.95f);

    yard.Add(PrimitiveKind::Plane, {0, 0, 0}, {120, 1, 120}, dirt);
    // A backhoe loader of twelve parts.
    yard.Add(PrimitiveKind::Box, {0, 1.1f, 0}, {2.2f, 1.2f, 3.6f}, paint);
    yard.Add(PrimitiveKind::Box, {0, 2.3f, -0.3f}, {1.6f, 1.2f, 1.4f}, glass);
    yard.Add(PrimitiveKind::Box, {0, 2.95f, -0.3f}, {1.7f, 0.1f, 1.5f}, paint);
    for (float x : {-1.2f, 1.2f}) {
        // A roll of 90 degrees turns the cylinder's axis from y to x, so 0.45 becomes the wheel's
        // width. The centre height of 0.6 is half the 1.2 diameter, which sets the wheel on the
        // ground.
        yard.Add(PrimitiveKind::Cylinder, {x, 0.6f, 1.2f}, {1.2f, 0.45f, 1.2f}, rubber, 0, 90);
        yard.Add(PrimitiveKind::Cylinder, {x, 0.45f, -1.3f}, {0.9f, 0.4f, 0.9f}, rubber, 0, 90);
        yard.Add(PrimitiveKind::Box, {x * 0.8f, 1.3f, -2.6f}, {0.15f, 0.2f, 1.8f}, paint);
    }
    yard.Add(PrimitiveKind::Wedge, {0, 0.5f, -3.6f}, {2.4f, 0.8f, 0.7f}, steel, 180);
    yard.Add(PrimitiveKind::Capsule, {0, 1.9f, 2.4f}, {0.25f, 0.8f, 0.25f}, steel, 0, 30);
    // Cones, pipes, barriers, blocks and bollards around it.
    for (int i = 0; i < 12; ++i) {
        // Twelve cones from x -8 to 8.5; at 0.8 high and centred at 0.4 they stand on y = 0.
        yard.Add(PrimitiveKind::Cylinder, {-8.0f + 1.5f * i, 0.4f, -6}, {0.35f, 0.8f, 0.35f}, cone);
    }
    for (int i = 0; i < 6; ++i) {
        yard.Add(PrimitiveKind::Cylinder, {-7.0f, 0.35f, 4.0f - 0.72f * i}, {0.7f, 5, 0.7f}, steel,
                 90, 90);
    }
    for (int i = 0; i < 6; ++i) {
        // Each barrier is 3 m long and the next starts 3.2 m further on, leaving gaps of 0.2 m.
        yard.Add(PrimitiveKind::Box, {6.0f, 0.45f, -4.0f + 3.2f * i}, {0.25f, 0.5f, 3}, concrete);
    }
    for (int i = 0; i < 6; ++i) {
        // Each block is turned 15 degrees more than the one before, from 0 to 75.
        yard.Add(PrimitiveKind::Box, {-3.0f + 1.2f * i, 0.5f, 8}, {1, 1, 1}, concrete, 15.0f * i);
    }
    for (int i = 0; i < 6; ++i) {
        yard.Add(PrimitiveKind::Sphere, {-4.0f + 1.6f * i, 0.3f, -9}, glm::vec3(0.6f), concrete);
    }
    yard.Add(PrimitiveKind::Wedge, {3, 0.5f, 5}, {2.5f, 1, 3}, concrete);
    return yard;
}

// The context is borrowed from the shared offscreen window, while the renderer is owned here. When
// the renderer is null, error is what the benchmark reports.
struct Stage {
    gw::GlContext* context = nullptr;
    std::unique_ptr<gw::Renderer> renderer;
    std::string error;
};

Stage& SharedStage() {
    // The lambda runs on the first call only. Without a context the renderer is left null, and
    // every later call sees that same result.
    static Stage stage = [] {
        Stage s;
        gw::bench::OffscreenGl& gl = gw::bench::SharedOffscreenGl();
        s.context = gl.context.get();
        s.error = gl.error;
        if (s.context) s.renderer = gw::Renderer::Create(s.error);
        return s;
    }();
    return stage;
}

double PeakResidentMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Linux gives ru_maxrss in KiB, so 512,000 comes out as 500. It is the peak of the whole
    // process and never falls, so the quality 0 run, which comes second, also carries the peak of
    // the quality 2 run.
    return usage.ru_maxrss / 1024.0;
}

void BM_RenderYard(benchmark::State& state) {
    Stage& stage = SharedStage();
    if (!stage.renderer) {
        state.SkipWithError(("no GL: " + stage.error).c_str());
        return;
    }
    stage.renderer->SetScreenSize(stage.context->drawableSize());
    // The renderer is shared between the runs, so each one must set its own quality before
    // drawing.
    stage.renderer->SetQuality(gw::QualitySettings::Level(static_cast<int>(state.range(0))));
    Yard yard = MakeYard();
    glm::vec3 eye{-9, 4.5f, -12}, focus{0, 1, 0};
    gw::CameraView camera;
    glm::vec3 forward = glm::normalize(focus - eye);
    // Up cross forward gives right, and forward cross right gives the true up. The three columns
    // then form a pure rotation, which quat_cast needs; looking along +z gives the identity. The
    // view must not point straight up or down, where the first cross product is zero and cannot be
    // normalised.
    glm::vec3 right = glm::normalize(glm::cross(glm::vec3(0, 1, 0), forward));
    camera.view = gw::ViewFromPose(
        eye, glm::quat_cast(glm::mat3(right, glm::cross(forward, right), forward)));
    // The aspect ratio is written out, not taken from drawableSize(), so it has to change along
    // with the window's size.
    camera.projection = gw::PerspectiveProjection(60, 1280.0f / 720.0f, 0.3f, 500);
    camera.bloom.enabled = true;
    camera.sunShafts.enabled = true;
    // The sun ahead and high, so the shafts have work to do.
    yard.lighting.sun.direction = glm::normalize(glm::vec3(-0.5f, -0.5f, -0.7f));

    // Work done only on the first frames stays out of the timing, and the glFinish after them
    // keeps their queued drawing from being charged to the first timed frame.
    for (int warm = 0; warm < 3; ++warm) stage.renderer->Render(camera, yard.items, yard.lighting);
    glFinish();
    for (auto _ : state) {
        stage.renderer->Render(camera, yard.items, yard.lighting);
        glFinish();  // the frame is drawn, not just queued
    }
    state.counters["items"] = static_cast<double>(yard.items.size());
    // kIsRate divides the frames by the elapsed time, which UseRealTime makes wall-clock time: 500
    // frames in 2 s show as 250.
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["peak_MB"] = PeakResidentMegabytes();
}
BENCHMARK(BM_RenderYard)
    ->ArgName("quality")
    ->Arg(2)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
