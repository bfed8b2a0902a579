// The shipped level scene, headless: a frame with the machine driving (the first machine
// as a fresh install has it, and the dearest machine with every accessory and upgrade),
// a cargo level with the machine pushing its loads, level 0 with a hundred loads resting,
// a reload, and a yard of many cones, each of which looks for the level's manager as it
// starts.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <nlohmann/json.hpp>

#include "levelplay/load_return.h"
#include "platform/core/engine.h"
#include "platform/core/ui_hooks.h"
#include "platform/input/key_code.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/rigidbody.h"
#include "platform/prefs/memory_prefs.h"

namespace gw {
namespace {

// The level scene with the stored level shown, past the fade-in.
bool StartLevelScene(benchmark::State& state, Engine& engine) {
    if (!engine.scenes().LoadNow("insaat")) {
        state.SkipWithError("insaat does not load");
        return false;
    }
    for (int i = 0; i < 200; ++i) engine.Tick(0.02);
    return true;
}

// The player's pedal: the driving input passes it to the machine every frame.
Pressable* ThrottlePedal(Engine& engine) {
    Pressable* throttle = nullptr;
    if (GameObject* pedal = engine.FindPath("Canvas/Controls/Throttle")) {
        for (auto& c : pedal->components()) {
            if (auto* p = dynamic_cast<Pressable*>(c.get())) throttle = p;
        }
    }
    return throttle;
}

void DriveFrames(benchmark::State& state, MemoryPrefs& prefs) {
    Engine engine(EngineOptions{{}, &prefs, true});
    if (!StartLevelScene(state, engine)) return;
    Pressable* throttle = ThrottlePedal(engine);
    if (!throttle) return state.SkipWithError("no throttle pedal");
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
    if (!StartLevelScene(state, engine)) return;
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

// A load made during the run, as the levels place theirs: on the ground, with LoadReturn.
GameObject& PlaceLoad(Engine& engine, const std::string& prefab, glm::vec3 position,
                      Transform* parent) {
    auto found = engine.assets().Find<Prefab>(prefab);
    GameObject& load = engine.Instantiate(*found, position, glm::quat(1, 0, 0, 0), parent);
    load.AddComponent<LoadReturn>();
    return load;
}

// A cargo level with every load awake and the machine pushing: it lowers the front bucket
// and drives into the loads with the throttle held, and starts over every few seconds.
constexpr int kPushFrames = 400;

// The level's loads: what its goals count, whatever carries the tag.
std::vector<Rigidbody*> LevelLoads(const Engine& engine, const GameObject& level) {
    std::vector<Rigidbody*> loads;
    for (const char* tag : {"Cargo", "kargo2", "OnCargoTrailer"}) {
        for (GameObject* tagged : engine.FindGameObjectsWithTag(tag)) {
            if (!tagged->transform().IsChildOf(level.transform())) continue;
            Rigidbody* body = tagged->GetComponentInParent<Rigidbody>();
            if (body && std::find(loads.begin(), loads.end(), body) == loads.end())
                loads.push_back(body);
        }
    }
    return loads;
}

void BM_CargoLevelFramePushing(benchmark::State& state) {
    const int cargoLevel = static_cast<int>(state.range(0));
    MemoryPrefs prefs;
    prefs.SetInt("TruckLevelID", cargoLevel);
    Engine engine(EngineOptions{{}, &prefs, true});
    if (!StartLevelScene(state, engine)) return;
    const std::string levelPath = "Levels/Level" + std::to_string(cargoLevel);
    GameObject* level = engine.FindPath(levelPath);
    GameObject* machine = engine.FindPath("Backhoe");
    Pressable* throttle = ThrottlePedal(engine);
    if (!level || !level->activeInHierarchy() || !machine || !throttle)
        return state.SkipWithError("no cargo level with a machine to drive");

    // The loader arm down, so the bucket meets the loads low.
    engine.input().SetKeyState(KeyCode::Alpha1, true);
    engine.input().SetKeyState(KeyCode::E, true);
    for (int i = 0; i < 150; ++i) engine.Tick(0.02);
    engine.input().SetKeyState(KeyCode::Alpha1, false);
    engine.input().SetKeyState(KeyCode::E, false);

    std::vector<Rigidbody*> loads = LevelLoads(engine, *level);
    if (loads.empty()) return state.SkipWithError("the cargo level holds no loads");
    // Without its finish a delivery wins nothing, so the level never ends and takes the
    // controls away: every push is a push.
    if (GameObject* finish = engine.FindPath(levelPath + "/Finish")) engine.Destroy(finish);
    const Transform& drive = machine->transform();

    struct Place {
        GameObject* object;
        glm::vec3 position;
        glm::quat rotation;
    };
    std::vector<Place> places{{machine, drive.position(), drive.rotation()}};
    for (Rigidbody* load : loads) {
        const Transform& t = load->transform();
        places.push_back({&load->gameObject(), t.position(), t.rotation()});
    }
    throttle->Press();
    int frames = 0;
    int moved = 0;
    for (auto _ : state) {
        if (++frames % kPushFrames == 0) {
            // Back to the start: a long push would end with the loads against the fence.
            moved = 0;
            for (size_t i = 1; i < places.size(); ++i) {
                const glm::vec3 now = places[i].object->transform().position();
                moved += glm::distance(now, places[i].position) > 0.5f;
            }
            for (const Place& place : places)
                engine.Teleport(*place.object, place.position, place.rotation);
        }
        for (Rigidbody* load : loads) load->WakeUp();
        engine.Tick(0.02);
    }
    state.counters["loads"] = static_cast<double>(loads.size());
    state.counters["pushed"] = moved;  // loads moved in the last complete push
}
// The first cargo level (one crate pushed) and the one with a load in each of three lanes.
BENCHMARK(BM_CargoLevelFramePushing)->Arg(24)->Arg(28)->Unit(benchmark::kMicrosecond);

// Level 0 with loose loads resting on the ground, a mix of every kind in a grid east of the
// machine's path, against the same level without them: asleep, a load should cost close to
// nothing. The machine stands at its start.
void RestingLoadsFrame(benchmark::State& state, int count) {
    MemoryPrefs prefs;
    Engine engine(EngineOptions{{}, &prefs, true});
    if (!StartLevelScene(state, engine)) return;
    const std::array<const char*, 5> kinds{"loads/crate", "loads/brick_pallet", "loads/pipe_bundle",
                                           "loads/barrel", "loads/rubble"};
    std::vector<Rigidbody*> loads;
    for (int i = 0; i < count; ++i) {
        const glm::vec3 at(6.0f + 2.6f * static_cast<float>(i % 10), 0,
                           -10.0f + 2.4f * static_cast<float>(i / 10));
        loads.push_back(
            PlaceLoad(engine, kinds[i % kinds.size()], at, nullptr).GetComponent<Rigidbody>());
    }
    for (int i = 0; i < 400; ++i) engine.Tick(0.02);  // they settle and fall asleep
    auto awake = [&loads] {
        return std::count_if(loads.begin(), loads.end(),
                             [](const Rigidbody* load) { return !load->IsSleeping(); });
    };
    if (awake() > 0) {
        const std::string problem = std::to_string(awake()) + " of the loads never sleep";
        return state.SkipWithError(problem.c_str());
    }
    for (auto _ : state) engine.Tick(0.02);
    state.counters["awake"] = static_cast<double>(awake());
    // Pairs the narrow phase still tests each step: none of them a resting load's.
    state.counters["pairs"] = engine.system<PhysicsSystem>()->PairsTested();
}
BENCHMARK_CAPTURE(RestingLoadsFrame, None, 0)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(RestingLoadsFrame, HundredLoads, 100)->Unit(benchmark::kMicrosecond);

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
