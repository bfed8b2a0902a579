// The shipped garage, headless: entering it (the load and its first frame), a frame on the
// showroom, and a step to the next machine with the frame it happens in.

#include <benchmark/benchmark.h>

#include "garage/vehicle_select.h"
#include "menus/first_run.h"
#include "platform/core/engine.h"
#include "platform/prefs/memory_prefs.h"

namespace gw {
namespace {

void BM_EnterGarage(benchmark::State& state) {
    MemoryPrefs prefs;
    WriteFirstRunState(prefs, kDefaultStartingCoins);
    Engine engine(EngineOptions{{}, &prefs, true});
    for (auto _ : state) {
        if (!engine.scenes().LoadNow("Garage")) state.SkipWithError("Garage does not load");
        engine.Tick(0.02);
    }
}
BENCHMARK(BM_EnterGarage)->Unit(benchmark::kMillisecond);

VehicleSelect* OpenGarage(Engine& engine, benchmark::State& state) {
    if (!engine.scenes().LoadNow("Garage")) state.SkipWithError("Garage does not load");
    for (int i = 0; i < 5; ++i) engine.Tick(0.02);
    auto* select = engine.FindObjectOfType<VehicleSelect>();
    if (!select) state.SkipWithError("no VehicleSelect in the garage");
    return select;
}

void BM_GarageFrame(benchmark::State& state) {
    MemoryPrefs prefs;
    Engine engine(EngineOptions{{}, &prefs, true});
    OpenGarage(engine, state);
    for (auto _ : state) engine.Tick(0.02);
}
BENCHMARK(BM_GarageFrame)->Unit(benchmark::kMicrosecond);

void BM_NextMachine(benchmark::State& state) {
    MemoryPrefs prefs;
    Engine engine(EngineOptions{{}, &prefs, true});
    VehicleSelect* select = OpenGarage(engine, state);
    int step = 0;
    for (auto _ : state) {
        // Up the list and down again, so every step makes a different machine.
        if (step++ % 6 < 3) {
            select->NextCar();
        } else {
            select->PrevCar();
        }
        engine.Tick(0.02);
    }
}
BENCHMARK(BM_NextMachine)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace gw

BENCHMARK_MAIN();
