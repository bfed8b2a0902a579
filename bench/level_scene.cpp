// The shipped level scene, headless: a frame with the machine driving (the first machine
// as a fresh install has it, and the dearest machine with every accessory and upgrade),
// a reload, and a yard of many cones, each of which looks for the level's manager as it
// starts.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/core/engine.h"
#include "platform/core/ui_hooks.h"
#include "platform/input/key_code.h"
#include "platform/prefs/memory_prefs.h"

namespace gw {
namespace {

void DriveFrames(benchmark::State& state, MemoryPrefs& prefs) {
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

void BM_LevelFrameDriving(benchmark::State& state) {
    MemoryPrefs prefs;
    DriveFrames(state, prefs);
}
BENCHMARK(BM_LevelFrameDriving)->Unit(benchmark::kMicrosecond);

void BM_LevelFrameFullyFitted(benchmark::State& state) {
    MemoryPrefs prefs;
    const int machine = 3;
    const std::string v = std::to_string(machine);
    prefs.SetInt("TruckID", machine);
    prefs.SetInt("Truck" + v, 3);
    for (const char* kind : {"Exhaust", "Guard", "Horn", "Roof", "Ring"}) {
        prefs.SetInt(v + kind + "ID", 2);
    }
    for (const char* upgrade : {"Engine", "Speed", "Brake"}) prefs.SetInt(upgrade + v, 10);
    prefs.SetInt("TruckColor" + v, 4);
    DriveFrames(state, prefs);
}
BENCHMARK(BM_LevelFrameFullyFitted)->Unit(benchmark::kMicrosecond);

// A resting level frame with the machine's working parts, against the same frame with
// their four components switched off, and with every joint moving.
void LevelFrameWithParts(benchmark::State& state, bool partsOn, bool moving) {
    MemoryPrefs prefs;
    Engine engine(EngineOptions{{}, &prefs, true});
    if (!engine.scenes().LoadNow("insaat")) state.SkipWithError("insaat does not load");
    for (int i = 0; i < 200; ++i) engine.Tick(0.02);
    GameObject* rear = engine.FindPath("Backhoe/Hydraulics");
    GameObject* front = engine.FindPath("Backhoe/FrontHydraulics");
    GameObject* cabin = engine.FindPath("Backhoe/CabinDoors");
    if (!rear || !front || !cabin) return state.SkipWithError("no working parts");
    for (GameObject* o : {rear, front, cabin}) {
        for (auto& c : o->components()) {
            if (c->typeName() != "AudioSource") c->SetEnabled(partsOn);
        }
    }
    if (moving) {
        // Hold every joint's key with its forward key; the slide joints go back and forth.
        for (KeyCode k : {KeyCode::Alpha1, KeyCode::Alpha2, KeyCode::Alpha3, KeyCode::Alpha4,
                          KeyCode::Alpha5, KeyCode::Alpha6, KeyCode::Alpha7, KeyCode::Alpha8,
                          KeyCode::Alpha9, KeyCode::Alpha0, KeyCode::G})
            engine.input().SetKeyState(k, true);
    }
    int frames = 0;
    for (auto _ : state) {
        if (moving) {
            // Forward and back in turn, so no joint rests on its limit for long.
            const bool forward = (frames / 100) % 2 == 0;
            engine.input().SetKeyState(KeyCode::E, forward);
            engine.input().SetKeyState(KeyCode::Q, !forward);
        }
        ++frames;
        engine.Tick(0.02);
    }
}
BENCHMARK_CAPTURE(LevelFrameWithParts, PartsOff, false, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(LevelFrameWithParts, PartsIdle, true, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(LevelFrameWithParts, PartsMoving, true, true)->Unit(benchmark::kMicrosecond);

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

void BM_LoadConeYard(benchmark::State& state) {
    const int cones = static_cast<int>(state.range(0));
    nlohmann::json objects = nlohmann::json::array();
    objects.push_back(
        {{"name", "Manager"}, {"tag", "Manager"}, {"components", {{{"type", "ParkingManager"}}}}});
    for (int i = 0; i < cones; ++i) {
        objects.push_back({{"prefab", "obstacles/cone"},
                           {"name", "Cone" + std::to_string(i)},
                           {"transform", {{"position", {i % 100, 0, i / 100}}}}});
    }
    const nlohmann::json yard{{"objects", objects}};
    MemoryPrefs prefs;
    for (auto _ : state) {
        // Only the load is timed: each round starts from an empty engine.
        state.PauseTiming();
        auto engine = std::make_unique<Engine>(EngineOptions{{}, &prefs, true});
        state.ResumeTiming();
        if (!engine->scenes().LoadDocument("yard", yard))
            state.SkipWithError("the yard does not load");
        engine->Tick(0.02);  // every cone's Start
        state.PauseTiming();
        engine.reset();
        state.ResumeTiming();
    }
    state.SetLabel("load and first frame");
}
BENCHMARK(BM_LoadConeYard)->Arg(10000)->Arg(30000)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
}  // namespace gw

BENCHMARK_MAIN();
