// The key map: what one key event costs once the shipped actions translate every change.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "platform/core/json_file.h"
#include "platform/input/input.h"
#include "platform/runner/key_map_file.h"

namespace gw {
namespace {

// The map is read and parsed before the loop, so file access stays out of the timing and the two
// callers differ only in the map's work.
void KeyEvents(benchmark::State& state, bool withMap) {
    Input input;
    if (withMap) {
        const auto file = std::filesystem::path(GW_SOURCE_DIR) / "assets/config/actions.json";
        input.SetKeyMap(std::make_shared<KeyMap>(ParseKeyActions(ReadJsonFile(file))));
        input.EnterKeyContext(&input, "driving");
    }
    bool down = false;
    for (auto _ : state) {
        // Flipped before use, so each round is a real change: the first presses both keys, the
        // second releases them.
        down = !down;
        input.SetKeyState(KeyCode::Alpha7, down);
        input.SetKeyState(KeyCode::Q, down);
        input.BeginFrame();
        benchmark::DoNotOptimize(input.GetKey(KeyCode::Q));
    }
    // The time reported is per round, not per key event.
    state.SetLabel("two key events and a frame");
}

// The baseline to subtract from the mapped run.
void BM_KeyEventsWithoutMap(benchmark::State& state) {
    KeyEvents(state, false);
}
BENCHMARK(BM_KeyEventsWithoutMap);

void BM_KeyEventsThroughTheShippedMap(benchmark::State& state) {
    KeyEvents(state, true);
}
BENCHMARK(BM_KeyEventsThroughTheShippedMap);

}  // namespace
}  // namespace gw

BENCHMARK_MAIN();
