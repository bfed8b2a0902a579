// What the cameras cost. Orbit cameras: a headless frame of a small scene with and without
// the two orbit cameras turning under a finger and the mouse. Mirrors: the level scene drawn
// at 1280 x 720, quality 2, through SDL's offscreen driver, with the cabin's left mirror on
// or off, seen from the cab (the mirror in view), from the follow camera (its back in view)
// and from a camera looking away from the machine.
#include <benchmark/benchmark.h>

#include <string>

#include "cameras/mirror_reflection.h"
#include "platform/core/engine.h"
#include "platform/prefs/memory_prefs.h"
#include "platform/render/camera_switcher.h"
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

void BM_LevelFrameMirror(benchmark::State& state) {
    const int view = static_cast<int>(state.range(0));
    const bool mirrorOn = state.range(1) != 0;
    bench::OffscreenGl& window = bench::SharedOffscreenGl();
    if (!window.context) {
        state.SkipWithError(("no GL: " + window.error).c_str());
        return;
    }
    MemoryPrefs prefs;
    Engine engine(EngineOptions{GW_SOURCE_DIR "/assets", &prefs, true});
    auto* render = engine.system<RenderSystem>();
    if (!render || !engine.scenes().LoadNow("insaat") ||
        !render->AttachContext(window.context.get())) {
        state.SkipWithError("the level scene did not load or the renderer did not start");
        return;
    }
    SetQualityLevel(2, true);
    for (int i = 0; i < 120; ++i) engine.Tick(0.02);  // past the fade-in
    GameObject* left = engine.FindPath("Backhoe/Mirrors/MirrorL/Glass");
    GameObject* right = engine.FindPath("Backhoe/Mirrors/MirrorR/Glass");
    GameObject* control = engine.FindPath("GameControl");
    GameObject* orbit = engine.FindPath("Camera-4-Orbit");
    if (!left || !right || !control || !orbit) {
        state.SkipWithError("the level has no cabin mirrors or cameras");
        return;
    }
    right->GetComponent<MirrorReflection>()->SetEnabled(false);
    left->GetComponent<MirrorReflection>()->SetEnabled(mirrorOn);
    control->GetComponent<CameraSwitcher>()->ActivateCamera(view);
    // Looking out of the yard, away from the machine; the orbit's gate stays shut.
    orbit->transform().SetPositionAndRotation({0, 8, -60}, QuaternionFromEuler({10, 180, 0}));
    for (int warm = 0; warm < 3; ++warm) engine.Tick(0.02);
    glFinish();
    for (auto _ : state) {
        engine.Tick(0.02);
        glFinish();  // the frame is drawn, not just queued
    }
    render->DetachContext();
}
BENCHMARK(BM_LevelFrameMirror)
    ->ArgNames({"view", "mirror"})
    ->ArgsProduct({{kCab, kFollow, kAway}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
}  // namespace gw

BENCHMARK_MAIN();
