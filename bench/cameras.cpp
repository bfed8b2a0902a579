// What the cameras cost. Orbit cameras: a headless frame of a small scene with and without
// the two orbit cameras turning under a finger and the mouse. Mirrors: the level scene drawn
// at 1280 x 720, quality 2, through SDL's offscreen driver, with the cabin's left mirror on
// or off, seen from the cab (the mirror in view), from the follow camera (its back in view)
// and from a camera looking away from the machine (view = the camera switcher's index).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "cameras/mirror_reflection.h"
#include "platform/core/engine.h"
#include "platform/prefs/memory_prefs.h"
#include "platform/render/camera_switcher.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/quality_level.h"
#include "platform/render/render_system.h"
#include "support/offscreen_gl.h"

namespace gw {
namespace {

constexpr const char* kOrbitScene = R"({"objects": [
    {"name": "Machine", "tag": "Player", "transform": {"position": [0, 1, 0]}},
    {"name": "Orbit", "components": [{"type": "Camera", "enabled": false},
        {"type": "CameraMove", "fields": {"target": "Machine", "isGarage": true,
                                          "canDrag": true, "maxDistance": 20}}]},
    {"name": "MouseOrbit", "components": [{"type": "Camera", "enabled": false},
        {"type": "CameraOrbitEx", "fields": {"target_Car": "Machine"}}]}]})";

void BM_HeadlessFrameOrbitCameras(benchmark::State& state) {
    const bool withCameras = state.range(0) != 0;
    MemoryPrefs prefs;
    Engine engine(EngineOptions{{}, &prefs, true});
    nlohmann::json scene = nlohmann::json::parse(kOrbitScene);
    if (!withCameras) scene["objects"] = nlohmann::json::array({scene["objects"][0]});
    if (!engine.scenes().LoadDocument("orbit", scene)) state.SkipWithError("scene refused");
    Input& input = engine.input();
    input.TouchDown(0, {100, 100});
    engine.Tick(0.02);
    float x = 100;
    for (auto _ : state) {
        // A finger dragging and the mouse moving every frame: both cameras do all their work.
        x += 1;
        input.TouchMove(0, {x, 100});
        input.AddMouseDelta(0.5f, 0.1f);
        engine.Tick(0.02);
    }
}
BENCHMARK(BM_HeadlessFrameOrbitCameras)
    ->ArgName("cameras")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond);

enum View { kCab = 2, kFollow = 0, kAway = 3 };

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// Frames with and without the mirror alternate, so that both see the same load on the
// machine; the counters are the median frame of each and the mirror's share.
void BM_LevelFrameMirror(benchmark::State& state) {
    const int view = static_cast<int>(state.range(0));
    bench::OffscreenGl& window = bench::SharedOffscreenGl();
    if (!window.context) {
        state.SkipWithError(("no GL: " + window.error).c_str());
        return;
    }
    MemoryPrefs prefs;
    Engine engine(EngineOptions{GW_SOURCE_DIR "/assets", &prefs, true});
    auto* render = engine.system<RenderSystem>();
    if (!render || !engine.scenes().LoadNow("insaat")) {
        state.SkipWithError("the level scene did not load");
        return;
    }
    SetQualityLevel(2, true);
    for (int i = 0; i < 120; ++i) engine.Tick(0.02);  // past the fade-in, not drawn
    GameObject* left = engine.FindPath("Backhoe/Mirrors/MirrorL/Glass");
    GameObject* right = engine.FindPath("Backhoe/Mirrors/MirrorR/Glass");
    GameObject* control = engine.FindPath("GameControl");
    GameObject* orbit = engine.FindPath("Camera-4-Orbit");
    if (!left || !right || !control || !orbit || !render->AttachContext(window.context.get())) {
        state.SkipWithError("no cabin mirrors or cameras, or the renderer did not start");
        return;
    }
    // One mirror; without it, its glass is not drawn at all.
    right->GetComponent<MeshRenderer>()->SetEnabled(false);
    auto* glass = left->GetComponent<MeshRenderer>();
    control->GetComponent<CameraSwitcher>()->ActivateCamera(view);
    // Looking out of the yard, away from the machine; the orbit's gate stays shut.
    orbit->transform().SetPositionAndRotation({0, 8, -60}, QuaternionFromEuler({10, 180, 0}));
    for (int warm = 0; warm < 3; ++warm) engine.Tick(0.02);
    glFinish();
    auto frameMs = [&](bool withMirror) {
        glass->SetEnabled(withMirror);
        const auto start = std::chrono::steady_clock::now();
        engine.Tick(0.02);
        glFinish();  // the frame is drawn, not just queued
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
            .count();
    };
    std::vector<double> without, with;
    for (auto _ : state) {
        without.push_back(frameMs(false));
        with.push_back(frameMs(true));
        state.SetIterationTime((without.back() + with.back()) / 1000);
    }
    const double plain = Median(without), mirrored = Median(with);
    state.counters["without_ms"] = plain;
    state.counters["with_ms"] = mirrored;
    state.counters["mirror_pct"] = plain > 0 ? (mirrored / plain - 1) * 100 : 0;
    // Cameras the mirror has drawn a reflection for: 0 when it was never seen.
    state.counters["reflecting_for"] =
        static_cast<double>(left->GetComponent<MirrorReflection>()->m_ReflectionCameras.size());
    render->DetachContext();
}
BENCHMARK(BM_LevelFrameMirror)
    ->ArgName("view")
    ->Arg(kCab)
    ->Arg(kFollow)
    ->Arg(kAway)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();

}  // namespace
}  // namespace gw

BENCHMARK_MAIN();
