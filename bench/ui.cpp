// The UI each frame: laying out and hit-testing a busy screen of 200 widgets while a finger
// presses, drags and lifts, and building ImGui's draw lists for the same screen (headless:
// the draw data is plain memory; a GPU backend only uploads it).

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include <imgui.h>
#include <nlohmann/json.hpp>

#include "platform/core/engine.h"
#include "platform/log/log.h"
#include "platform/ui/ui_frame.h"
#include "platform/ui/ui_system.h"

namespace {

using nlohmann::json;

json At(float x, float y, float w, float h) {
    return {{"type", "UIRect"},
            {"fields",
             {{"anchorMin", {0, 0}},
              {"anchorMax", {0, 0}},
              {"pivot", {0, 0}},
              {"anchoredPosition", {x, y}},
              {"sizeDelta", {w, h}}}}};
}

// 40 groups of five: a panel holding a labelled button, a slider and a toggle.
json BusyScreen() {
    json groups = json::array();
    for (int g = 0; g < 40; ++g) {
        const float x = static_cast<float>(g % 8) * 160.0f;
        const float y = static_cast<float>(g / 8) * 144.0f;
        json button = {
            {"name", "Button"},
            {"components", {At(10, 80, 140, 50), {{"type", "Button"}}}},
            {"children",
             {{{"name", "Label"},
               {"components",
                {At(0, 0, 140, 50),
                 {{"type", "Text"}, {"fields", {{"text", "Button " + std::to_string(g)}}}}}}}}}};
        json slider = {{"name", "Slider"},
                       {"components",
                        {At(10, 45, 140, 24), {{"type", "Slider"}, {"fields", {{"value", 0.5}}}}}}};
        json toggle = {{"name", "Toggle"},
                       {"components", {At(10, 5, 140, 32), {{"type", "Toggle"}}}}};
        groups.push_back({{"name", "Group" + std::to_string(g)},
                          {"components", {At(x, y, 156, 140), {{"type", "Panel"}}}},
                          {"children", {button, slider, toggle}}});
    }
    return {{"objects",
             {{{"name", "Canvas"}, {"components", {{{"type", "Canvas"}}}}, {"children", groups}}}}};
}

class BusyWorld {
  public:
    BusyWorld() : engine_(gw::EngineOptions{{}, nullptr, false}) {
        engine_.AddSystem(std::make_unique<gw::UiSystem>(engine_));
        if (!engine_.scenes().LoadDocument("busy", BusyScreen())) std::abort();
    }
    gw::Engine& engine() { return engine_; }

  private:
    gw::Engine engine_;
};

void BM_UiLayoutAndHitTest(benchmark::State& state) {
    gw::Log::SetMinimumLevel(gw::LogLevel::Warning);
    BusyWorld world;
    gw::Engine& engine = world.engine();
    int frame = 0;
    for (auto _ : state) {
        // Press a slider, drag along it, lift: every phase of a touch in turn.
        const glm::vec2 at{330.0f + static_cast<float>(frame % 3) * 20.0f, 200.0f};
        switch (frame++ % 3) {
            case 0:
                engine.input().TouchDown(0, at);
                break;
            case 1:
                engine.input().TouchMove(0, at);
                break;
            case 2:
                engine.input().TouchUp(0, at);
                break;
        }
        engine.Tick(0.02f);
        benchmark::DoNotOptimize(engine.system<gw::UiSystem>()->PointerOverUi());
    }
    state.SetLabel("200 widgets");
}
BENCHMARK(BM_UiLayoutAndHitTest)->Unit(benchmark::kMicrosecond);

void BM_UiDrawLists(benchmark::State& state) {
    gw::Log::SetMinimumLevel(gw::LogLevel::Warning);
    BusyWorld world;
    gw::UiFrame frame;
    int vertices = 0;
    for (auto _ : state) {
        vertices = frame.Build(world.engine(), 1280, 720)->TotalVtxCount;
        benchmark::DoNotOptimize(vertices);
    }
    state.counters["vertices"] = vertices;
}
BENCHMARK(BM_UiDrawLists)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
