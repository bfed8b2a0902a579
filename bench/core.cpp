// Engine core: per-frame dispatch, waiting routines and scene loading.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/core/engine.h"
#include "platform/core/registry.h"

namespace gw {

// Measures the engine's own cost by giving its objects a component that does nothing but count.
// Two benchmarks fill an engine in code, tick once off the clock so that first-frame work is not
// timed, then time one tick per iteration. The third writes a scene file to a scratch folder and
// times loading it. That file names the component and its ticks field as text, so both must stay
// registered.
class Trivial : public Component {
public:
    int ticks = 0;
    void Update() override { ++ticks; }
};
GW_REGISTER_COMPONENT(Trivial) { t.field("ticks", &Trivial::ticks); }

namespace {

// Makes the scenes folder as well, since an ofstream creates files but not folders.
std::filesystem::path ScratchAssets() {
    auto root = std::filesystem::temp_directory_path() / "gw-bench-assets";
    std::filesystem::create_directories(root / "scenes");
    return root;
}

void BM_UpdateDispatch10k(benchmark::State& state) {
    Engine engine(EngineOptions{ScratchAssets(), nullptr, false});
    for (int i = 0; i < 10000; ++i) engine.CreateObject("o").AddComponent<Trivial>();
    engine.Tick(0.02);
    for (auto _ : state) engine.Tick(0.02);
    state.SetLabel("frame with 10,000 Update calls");
}
BENCHMARK(BM_UpdateDispatch10k)->Unit(benchmark::kMicrosecond);

// At 0.02 s a tick, one wait of 1000 s lasts 50,000 ticks, so timed frames find the routines still
// waiting.
Routine Waiter() {
    for (;;) co_await WaitForSeconds{1000};
}

void BM_WaitingRoutines10k(benchmark::State& state) {
    Engine engine(EngineOptions{ScratchAssets(), nullptr, false});
    auto* owner = engine.CreateObject("o").AddComponent<Trivial>();
    for (int i = 0; i < 10000; ++i) owner->StartCoroutine(Waiter());
    engine.Tick(0.02);
    for (auto _ : state) engine.Tick(0.02);
    state.SetLabel("frame with 10,000 routines waiting on seconds");
}
BENCHMARK(BM_WaitingRoutines10k)->Unit(benchmark::kMicrosecond);

void BM_LoadScene2000(benchmark::State& state) {
    auto root = ScratchAssets();
    nlohmann::json objects = nlohmann::json::array();
    for (int group = 0; group < 100; ++group) {
        nlohmann::json children = nlohmann::json::array();
        // 19 children and their group make 20 objects, and 100 groups make 2,000. Item3 of Group7
        // sits at (3, 0, 7) with ticks 3.
        for (int i = 0; i < 19; ++i) {
            children.push_back({{"name", "Item" + std::to_string(i)},
                                {"tag", "Obstacle"},
                                {"transform", {{"position", {i, 0, group}}, {"rotation", {0, 45, 0}}}},
                                {"components", {{{"type", "Trivial"}, {"fields", {{"ticks", i}}}}}}});
        }
        objects.push_back({{"name", "Group" + std::to_string(group)}, {"children", children}});
    }
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // engine reads it.
    std::ofstream(root / "scenes" / "big.json") << nlohmann::json{{"objects", objects}}.dump();
    Engine engine(EngineOptions{root, nullptr, false});
    for (auto _ : state) {
        if (!engine.scenes().LoadNow("big")) state.SkipWithError("load failed");
    }
    state.SetLabel("2,000 objects from a file, replacing the last load");
}
BENCHMARK(BM_LoadScene2000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace gw

BENCHMARK_MAIN();
