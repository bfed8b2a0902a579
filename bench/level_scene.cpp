// The shipped level scene, headless: a frame with the machine driving, and a reload.

#include <benchmark/benchmark.h>

#include "platform/core/engine.h"
#include "platform/core/ui_hooks.h"
#include "platform/prefs/memory_prefs.h"

namespace gw {
namespace {

void BM_LevelFrameDriving(benchmark::State& state) {
    MemoryPrefs prefs;
    Engine engine(EngineOptions{{}, &prefs, true});
    if (!engine.scenes().LoadNow("insaat")) state.SkipWithError("insaat does not load");
    for (int i = 0; i < 200; ++i) engine.Tick(0.02);  // past the fade-in
    // The player's pedal: the driving input passes it to the machine every frame.
    Pressable* throttle = nullptr;
    if (GameObject* pedal = engine.FindPath("Canvas/Controls/Throttle")) {
        for (auto& c : pedal->components()) {
            if (auto* p = dynamic_cast<Pressable*>(c.get())) throttle = p;
        }
    }
    if (!throttle) state.SkipWithError("no throttle pedal");
    int frames = 0;
    for (auto _ : state) {
        // Drive, then rest, and again: the level starts over whenever the machine is home.
        if (frames % 300 == 0) throttle->Press();
        if (frames % 300 == 150) throttle->Release();
        ++frames;
        engine.Tick(0.02);
    }
}
BENCHMARK(BM_LevelFrameDriving)->Unit(benchmark::kMicrosecond);

void BM_ReloadLevelScene(benchmark::State& state) {
    MemoryPrefs prefs;
    Engine engine(EngineOptions{{}, &prefs, true});
    engine.scenes().LoadNow("insaat");
    engine.Tick(0.02);
    for (auto _ : state) {
        engine.scenes().ReloadActiveScene();
        engine.Tick(0.02);  // the reload happens at the end of this frame
    }
}
BENCHMARK(BM_ReloadLevelScene)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace gw

BENCHMARK_MAIN();
