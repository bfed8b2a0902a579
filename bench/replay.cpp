// What recording costs each frame: a frame in which nothing changed (most of play), and a
// busy one (a key, a finger dragging, a stick moving, the mouse).

#include <benchmark/benchmark.h>

#include "platform/input/input.h"
#include "platform/runner/input_recorder.h"

namespace {

void BM_RecordIdleFrame(benchmark::State& state) {
    gw::Input input;
    input.SetKeyState(gw::KeyCode::W, true);  // held through every frame
    gw::InputRecorder recorder;
    int frame = 0;
    for (auto _ : state) {
        input.BeginFrame();
        recorder.Capture(input, frame++);
    }
}
BENCHMARK(BM_RecordIdleFrame);

void BM_RecordBusyFrame(benchmark::State& state) {
    gw::Input input;
    input.TouchDown(0, {100, 100});
    int frame = 0;
    gw::InputRecorder recorder;
    for (auto _ : state) {
        // A fresh recorder now and then, so the recording never fills and stops.
        if (recorder.steps().size() > 400'000) recorder = gw::InputRecorder();
        input.SetKeyState(gw::KeyCode::Space, frame % 2 == 0);
        input.TouchMove(0, {100.0f + static_cast<float>(frame % 50), 100});
        input.SetAnalogAxis("Horizontal", static_cast<float>(frame % 10) / 10.0f);
        input.AddMouseDelta(1, 1);
        input.BeginFrame();
        recorder.Capture(input, frame++);
    }
}
BENCHMARK(BM_RecordBusyFrame);

}  // namespace

BENCHMARK_MAIN();
