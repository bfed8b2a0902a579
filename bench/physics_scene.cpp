// The physics service in a whole engine frame: a machine driving round a yard of 200 static
// boxes, 20 loose loads and 6 trigger volumes, headless, each iteration one Engine::Tick at
// the fixed 0.02 s (one physics step, poses written back, wheel contacts, events delivered).

#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/core/engine.h"
#include "platform/physics/vehicle_controller.h"
#include "platform/prefs/memory_prefs.h"

namespace {

// Builds the yard as JSON text, loads it into an engine and times whole ticks once the motion has
// had time to settle. The string helpers nest: Vec writes a position, Object wraps it with its
// components as one more list entry, and Yard joins the entries into a scene document. RunFrames
// loads that text, sets the machine's controls once and ticks. The two benchmarks differ only in
// whether the machine is in the yard.
constexpr float kPi = 3.14159265f;
// At full throttle and full lock the machine circles about (9.2, -10.8) at 15.9 m: the loads
// and triggers lie on its way, the static boxes outside it.
constexpr float kCentreX = 9.2f, kCentreZ = -10.8f, kRadius = 15.9f;

// std::to_string writes six decimals and no exponent: Vec(0, 0.75f, 1) gives [0.000000, 0.750000,
// 1.000000].
std::string Vec(float x, float y, float z) {
    return std::string("[") + std::to_string(x) + ", " + std::to_string(y) + ", " +
           std::to_string(z) + "]";
}

// The text starts with a comma, so an entry can only follow another one; Yard puts the ground
// first for that reason. The arguments go in unescaped: position is a whole JSON array, components
// a comma-separated list without its brackets.
std::string Object(const std::string& name, const std::string& position,
                   const std::string& components) {
    return R"(, {"name": ")" + name + R"(", "transform": {"position": )" + position +
           R"(}, "components": [)" + components + "]}";
}

std::string Machine() {
    std::string wheels;
    for (int i = 0; i < 4; ++i) {
        // The lowest bit of i picks the side and i < 2 the front pair: wheel 0 is at x -1.05, z
        // 1.7 and wheel 3 at x 1.05, z -1.7. All four are driven, but only the front two steer.
        const std::string at = Vec(i % 2 ? 1.05f : -1.05f, 0.9f, i < 2 ? 1.7f : -1.7f);
        wheels += std::string(i ? ", " : "") + R"({"name": "Wheel)" + std::to_string(i) +
                  R"(", "transform": {"position": )" + at +
                  R"(}, "components": [{"type": "WheelCollider", "fields": {"radius": 0.6,
                  "spring": 60000, "damper": 6700, "motor": true, "steer": )" +
                  (i < 2 ? "true" : "false") + "}}]}";
    }
    // The children list breaks off after a comma, so the wheels carry on from Front and Back; the
    // first wheel must not bring a comma of its own.
    return R"({"name": "Machine", "tag": "Player", "components": [
        {"type": "Rigidbody", "fields": {"mass": 3000, "centerOfMass": [0, 0.7, 0]}},
        {"type": "BoxCollider", "fields": {"center": [0, 1.6, 0], "size": [2.4, 2, 5]}},
        {"type": "VehicleController"}],
      "children": [
        {"name": "Front", "tag": "Front", "transform": {"position": [0, 1, 2.65]},
         "components": [{"type": "BoxCollider", "fields": {"size": [2.2, 0.5, 0.3]}}]},
        {"name": "Back", "tag": "Back", "transform": {"position": [0, 1, -2.65]},
         "components": [{"type": "BoxCollider", "fields": {"size": [2.2, 0.5, 0.3]}}]}, )" +
           wheels + "]}";
}

// The angle is in radians, from +x towards +z: angle 0 gives x 25.1, z -10.8.
std::string OnTheCircle(float angle, float height) {
    return Vec(kCentreX + kRadius * std::cos(angle), height, kCentreZ + kRadius * std::sin(angle));
}

std::string Yard(bool withMachine) {
    // The ground box is 1 m thick and centred at -0.5, which puts its top at y = 0. The heights
    // below count on that.
    std::string objects = R"({"name": "Ground", "transform": {"position": [0, -0.5, 0]},
        "components": [{"type": "BoxCollider", "fields": {"size": [400, 1, 400]}}]})";
    if (withMachine) objects += ", " + Machine();
    for (int i = 0; i < 200; ++i) {
        const float angle = 2 * kPi * static_cast<float>(i) / 200;
        // The distances run 30, 36, 42, 48 and round again, so even the nearest box centres are
        // 14.1 m outside the machine's circle.
        const float distance = 30.0f + static_cast<float>(i % 4) * 6.0f;
        objects += Object(std::string("Obstacle") + std::to_string(i),
                          Vec(kCentreX + distance * std::cos(angle), 0.75f,
                              kCentreZ + distance * std::sin(angle)),
                          R"({"type": "BoxCollider", "fields": {"size": [1.5, 1.5, 1.5]}})");
    }
    // Angles 0.8 to 3.65, about 2.4 m apart along the circle. A height of 0.4 is half a box, so
    // the loads start resting on the ground.
    for (int i = 0; i < 20; ++i) {
        objects += Object(std::string("Load") + std::to_string(i),
                          OnTheCircle(0.8f + 0.15f * static_cast<float>(i), 0.4f),
                          R"({"type": "Rigidbody", "fields": {"mass": 60}},
                             {"type": "BoxCollider", "fields": {"size": [0.8, 0.8, 0.8]}})");
    }
    // Angles 4.0 to 5.5, past the last load, so the machine meets loads and triggers on different
    // stretches.
    for (int i = 0; i < 6; ++i) {
        objects += Object(std::string("Place") + std::to_string(i),
                          OnTheCircle(4.0f + 0.3f * static_cast<float>(i), 1.5f),
                          R"({"type": "BoxCollider", "fields": {"isTrigger": true,
                              "size": [4, 3, 4]}})");
    }
    return R"({"objects": [)" + objects + "]}";
}

void RunFrames(benchmark::State& state, bool withMachine) {
    gw::MemoryPrefs prefs;
    gw::Engine engine(gw::EngineOptions{GW_SOURCE_DIR "/assets", &prefs, true});
    if (!engine.scenes().LoadDocument("yard", nlohmann::json::parse(Yard(withMachine)))) {
        state.SkipWithError("the yard did not load");
        return;
    }
    if (withMachine) {
        // Called once and not repeated in the loop, so the circling depends on the controller
        // keeping these inputs from frame to frame.
        engine.FindPath("Machine")->GetComponent<gw::VehicleController>()->Move(1, 1, false);
    }
    // 100 ticks are 2 s of simulated time, which keeps loading and pulling away out of the timing.
    for (int i = 0; i < 100; ++i) engine.Tick(0.02);
    for (auto _ : state) engine.Tick(0.02);
    // The machine starts at z 0, so another value here shows that it drove.
    state.counters["machineZ"] =
        withMachine ? engine.FindPath("Machine")->transform().position().z : 0.0f;
}

void BM_FrameMachineInYard(benchmark::State& state) {
    RunFrames(state, true);
}
BENCHMARK(BM_FrameMachineInYard)->Unit(benchmark::kMicrosecond);

// The same yard with nothing driving: the service's own cost of watching what stands still.
void BM_FrameStillYard(benchmark::State& state) {
    RunFrames(state, false);
}
BENCHMARK(BM_FrameStillYard)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
