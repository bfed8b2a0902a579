// What a frame published, recorded and fed again through a script, reads the same in every
// frame: keys pressed, let go and tapped between frames, a pad's stick, fingers down, moved,
// lifted and put down again, mouse moves, the wheel and the device's tilt.

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/input/input.h"
#include "platform/runner/input_recorder.h"
#include "platform/runner/scenario.h"
#include "support/test_world.h"

namespace gw::test {
namespace {

// Everything a frame's readers can see.
nlohmann::json Readings(const Input& input) {
    nlohmann::json keys = nlohmann::json::array();
    for (std::size_t i = 1; i < kKeyCodeCount; ++i) {
        const auto key = static_cast<KeyCode>(i);
        if (input.GetKey(key) || input.GetKeyDown(key) || input.GetKeyUp(key)) {
            keys.push_back(
                {KeyCodeName(key), input.GetKey(key), input.GetKeyDown(key), input.GetKeyUp(key)});
        }
    }
    nlohmann::json touches = nlohmann::json::array();
    for (const Touch& t : input.touches()) {
        touches.push_back({t.fingerId, static_cast<int>(t.phase), t.position.x, t.position.y,
                           t.deltaPosition.x, t.deltaPosition.y});
    }
    nlohmann::json axes = nlohmann::json::array();
    for (const char* axis : {"Horizontal", "Vertical", "Right Horizontal", "Right Vertical",
                             "Mouse X", "Mouse Y", "Mouse ScrollWheel"}) {
        axes.push_back(input.GetAxis(axis));
    }
    const glm::vec3 a = input.acceleration();
    return {{"keys", keys}, {"touches", touches}, {"axes", axes}, {"accel", {a.x, a.y, a.z}}};
}

TEST(InputRecorderTest, WhatARecordingFeedsReadsAsTheFramesRecorded) {
    using Feed = std::function<void(Input&)>;
    const std::vector<Feed> frames = {
        [](Input& in) { in.SetKeyState(KeyCode::W, true); },
        [](Input&) {},   // held on
        [](Input& in) {  // let go and pressed again between two frames
            in.SetKeyState(KeyCode::W, false);
            in.SetKeyState(KeyCode::W, true);
        },
        [](Input& in) {  // a tap between two frames
            in.SetKeyState(KeyCode::A, true);
            in.SetKeyState(KeyCode::A, false);
        },
        [](Input& in) { in.SetKeyState(KeyCode::W, false); },
        [](Input& in) {  // pressed, let go and pressed again
            in.SetKeyState(KeyCode::D, true);
            in.SetKeyState(KeyCode::D, false);
            in.SetKeyState(KeyCode::D, true);
        },
        [](Input& in) {  // let go, pressed and let go again
            in.SetKeyState(KeyCode::D, false);
            in.SetKeyState(KeyCode::D, true);
            in.SetKeyState(KeyCode::D, false);
        },
        [](Input& in) {
            in.SetAnalogAxis("Horizontal", 0.5f);
            in.SetAnalogAxis("Right Vertical", -0.25f);
            in.TouchDown(1, {10, 20});
        },
        [](Input& in) {
            in.TouchMove(1, {15.5f, 25});
            in.AddMouseDelta(2, -3);
            in.AddScroll(0.1f);
        },
        [](Input&) {},   // the finger held still
        [](Input& in) {  // lifted and put down again between two frames
            in.TouchUp(1, {16, 26});
            in.TouchDown(1, {30, 30});
            in.TouchDown(2, {40, 50});
        },
        [](Input& in) {
            in.SetAcceleration({0, -1, 0.25f});
            in.SetAnalogAxis("Horizontal", 0);
            in.TouchUp(2, {41, 51});
        },
        [](Input& in) {
            in.TouchUp(1, {30, 30});
        },
        [](Input&) {},
    };
    TestWorld played;
    InputRecorder recorder;
    std::vector<nlohmann::json> seen;
    for (std::size_t f = 0; f < frames.size(); ++f) {
        frames[f](played.engine.input());
        played.Step();
        seen.push_back(Readings(played.engine.input()));
        recorder.Capture(played.engine.input(), static_cast<int>(f));
    }
    EXPECT_EQ(recorder.frames(), static_cast<int>(frames.size()));

    TestWorld replayed;
    Scenario script = Scenario::Parse({{"steps", recorder.steps()}}, "recorded.json");
    for (std::size_t f = 0; f < frames.size(); ++f) {
        script.FireDue(replayed.engine, replayed.engine.time().unscaledTime, static_cast<int>(f));
        replayed.Step();
        EXPECT_EQ(Readings(replayed.engine.input()), seen[f]) << "frame " << f;
    }
    EXPECT_TRUE(script.finished());
}

// A recording that reaches its bound stops whole frames short of it: every step it holds
// lies inside the frames it says it holds, so its file plays back and is never refused.
TEST(InputRecorderTest, AFullRecordingStopsAtAFrameAndHoldsNothingAfterIt) {
    Input input;
    InputRecorder recorder;
    const int frames = static_cast<int>(kMaxReplaySteps) / 2 + 10;
    for (int frame = 0; frame < frames; ++frame) {
        // Two steps a frame: W goes down while A goes up, and the other way round.
        input.SetKeyState(KeyCode::W, frame % 2 == 0);
        input.SetKeyState(KeyCode::A, frame % 2 == 1);
        input.BeginFrame();
        recorder.Capture(input, frame);
    }
    // One step in the first frame, two in each after: the bound falls inside a frame.
    const int whole = static_cast<int>(kMaxReplaySteps) / 2;
    EXPECT_EQ(recorder.frames(), whole);
    EXPECT_EQ(recorder.steps().size(), static_cast<std::size_t>(2 * whole - 1));
    EXPECT_EQ(recorder.steps().back()["frame"], whole - 1);
}

TEST(InputRecorderTest, ScriptStepsThatActOnObjectsAreKeptAndInputStepsAreNot) {
    const Scenario script = Scenario::Parse(nlohmann::json::parse(R"({"steps": [
        {"at": 0, "teleport": "#Player", "to": "Spot"},
        {"at": 0, "key_down": "W"},
        {"at": 0, "click": "Canvas/Go"}]})"),
                                            "s.json");
    InputRecorder recorder;
    for (const ScenarioStep& step : script.steps()) recorder.AddScriptStep(step, 7);
    EXPECT_EQ(recorder.steps(), nlohmann::json::parse(R"([
        {"frame": 7, "teleport": "#Player", "to": "Spot"},
        {"frame": 7, "click": "Canvas/Go"}])"));
}

}  // namespace
}  // namespace gw::test
