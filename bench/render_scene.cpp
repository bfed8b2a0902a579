// The demo scene (about 130 renderers, a second camera drawing into a render texture, sun
// shafts and bloom on the main camera) ticked through the engine and drawn by the render
// service at 1280 x 720 through SDL's offscreen driver, at quality 2 (high) and 0 (low).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/core/engine.h"
#include "platform/prefs/memory_prefs.h"
#include "platform/render/quality_level.h"
#include "platform/render/render_system.h"
#include "support/offscreen_gl.h"

namespace {

void BM_RenderDemoScene(benchmark::State& state) {
    gw::bench::OffscreenGl& window = gw::bench::SharedOffscreenGl();
    if (!window.context) {
        state.SkipWithError(("no GL: " + window.error).c_str());
        return;
    }
    gw::Engine engine(gw::EngineOptions{GW_SOURCE_DIR "/assets"});
    auto* render = engine.system<gw::RenderSystem>();
    if (!render || !engine.scenes().LoadNow("demo") ||
        !render->AttachContext(window.context.get())) {
        state.SkipWithError("the demo scene did not load or the renderer did not start");
        return;
    }
    gw::SetQualityLevel(static_cast<int>(state.range(0)), true);
    constexpr double kFrame = 1.0 / 60;
    for (int warm = 0; warm < 3; ++warm) engine.Tick(kFrame);
    glFinish();
    for (auto _ : state) {
        engine.Tick(kFrame);
        glFinish();  // the frame is drawn, not just queued
    }
    state.counters["renderers_drawn"] = render->renderer()->lastStats().drawn;
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    render->DetachContext();
    gw::SetQualityLevel(2, true);
}
BENCHMARK(BM_RenderDemoScene)
    ->ArgName("quality")
    ->Arg(2)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Level 0 of the shipped level scene with sun shafts and bloom on, as the settings screen
// leaves them, at each quality level: the frame the player's choice makes cheaper.
void BM_RenderLevelAtQuality(benchmark::State& state) {
    gw::bench::OffscreenGl& window = gw::bench::SharedOffscreenGl();
    if (!window.context) {
        state.SkipWithError(("no GL: " + window.error).c_str());
        return;
    }
    gw::MemoryPrefs prefs;
    prefs.SetInt("TruckLevelID", 0);
    prefs.SetInt("Shaft", 3);
    prefs.SetInt("amplifyColor", 3);
    prefs.SetInt("Quality", static_cast<int>(state.range(0)));
    gw::Engine engine(gw::EngineOptions{GW_SOURCE_DIR "/assets", &prefs, true});
    auto* render = engine.system<gw::RenderSystem>();
    if (!render || !engine.scenes().LoadNow("insaat") ||
        !render->AttachContext(window.context.get())) {
        state.SkipWithError("the level scene did not load or the renderer did not start");
        return;
    }
    constexpr double kFrame = 0.02;
    for (int warm = 0; warm < 5; ++warm) engine.Tick(kFrame);
    glFinish();
    for (auto _ : state) {
        engine.Tick(kFrame);
        glFinish();
    }
    state.counters["renderers_drawn"] = render->renderer()->lastStats().drawn;
    render->DetachContext();
    gw::SetQualityLevel(2, true);
}
BENCHMARK(BM_RenderLevelAtQuality)
    ->ArgName("quality")
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
