#pragma once
// What the game received, frame by frame, written as scenario steps timed by frame number:
// keys pressed and let go, a pad's sticks, touches (and through them every tap, hold and drag
// of the on-screen controls), mouse moves and the wheel, the device's tilt, and the script
// steps that act on objects directly (clicks, holds, calls, moves). Played back through a
// Scenario, the same steps feed the same frames. The keys are the ones the game reads, after
// any remapping of the player's keys, so a recording plays alike whatever the player's map;
// a map must therefore act where the devices' keys come in, never on what a script feeds.

#include <array>
#include <bitset>
#include <cstddef>

#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>

#include "platform/input/input.h"
#include "platform/runner/replay_file.h"
#include "platform/runner/scenario.h"

namespace gw {

class InputRecorder {
  public:
    // Adds what `input` published for frame `frame` that differs from the frame before.
    void Capture(const Input& input, int frame);
    // A script step that acts on the game without going through the input.
    void AddScriptStep(const ScenarioStep& step, int frame);

    const nlohmann::json& steps() const { return steps_; }
    // The frames recorded: every frame up to the one before this number. Recording stops
    // at kMaxReplaySteps; the frames after are not in it.
    int frames() const { return frames_; }

  private:
    void Add(int frame, const char* action, nlohmann::json value,
             nlohmann::json extra = nlohmann::json::object());
    void Push(nlohmann::json item, int frame);
    void CaptureKeys(const Input& input, int frame);
    void CaptureTouches(const Input& input, int frame);

    nlohmann::json steps_ = nlohmann::json::array();
    std::bitset<kKeyCodeCount> held_;
    std::array<float, kAnalogAxisNames.size()> analog_{};
    glm::vec3 acceleration_{0.0f};
    int frames_ = 0;
    bool full_ = false;
};

}  // namespace gw
