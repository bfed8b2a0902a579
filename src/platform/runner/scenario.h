#pragma once
// Scenario scripts: timed input for scripted runs and scenario tests.
//   {"steps": [{"at": 1.5, "key_down": "UpArrow"}, {"at": 3, "click": "Canvas/Menu/Play"}]}
// Each step fires in the first frame that starts at or after its "at" (unscaled seconds
// since the start) and carries one action: key_down / key_up (a key name), click (a UI
// object), press / release (a hold control), call (object, "component", "op", optional
// "arg"), teleport (object or "#Tag", "to": another object), velocity (object, "value" of
// at most 10,000 m/s), touch ("finger", "phase": began / moved / ended, "position"), accel
// ([x, y, z]), mouse_move ([dx, dy] added to "Mouse X" / "Mouse Y" for that frame), scroll
// (a number added to "Mouse ScrollWheel"; positive is the wheel turned up, away from the
// player), axis (a pad stick's "Horizontal", "Vertical", "Right Horizontal" or "Right
// Vertical" with its "value", -1 to +1, held until set again).
// A step may give "frame" (the frame's number since the script started, from 0) instead of
// "at": recordings time their steps so. One script uses one of the two.

#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>

#include "platform/core/op_arg.h"
#include "platform/input/key_code.h"

namespace gw {

class Engine;
struct TypeInfo;
struct OpInfo;

class ScriptError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

struct ScenarioStep {
    enum class Action {
        KeyDown,
        KeyUp,
        Click,
        Press,
        Release,
        Call,
        Teleport,
        Velocity,
        Touch,
        Accel,
        MouseMove,
        Scroll,
        Axis
    };
    int number = 0;  // position in the file, for messages
    double at = 0;
    std::optional<int> frame;  // set when the step is timed by frame number
    Action action = Action::KeyDown;
    KeyCode key = KeyCode::None;
    std::string object;  // path or "#Tag"
    std::string to;
    const TypeInfo* type = nullptr;
    const OpInfo* op = nullptr;
    nlohmann::json arg;
    glm::vec3 vector{0};
    int finger = 0;
    std::string phase;
    nlohmann::json source;  // the step as the file gave it
};

class Scenario {
  public:
    // Checks the whole script at once: actions, key names, components and operations. Given
    // `skipped`, a step that fails those checks is left out, with its message added there,
    // instead of refusing the script.
    static Scenario Parse(const nlohmann::json& document, const std::string& file,
                          std::vector<std::string>* skipped = nullptr);
    static Scenario Load(const std::filesystem::path& file);

    // Fires every step due at this frame start (`frame` counts the frames run before it);
    // a step whose object is missing throws, leaving the steps after it to fire next call.
    // Each step fired is passed to `fired`, when given, before it acts.
    void FireDue(Engine& engine, double now, int frame = 0,
                 const std::function<void(const ScenarioStep&)>& fired = {});
    bool finished() const { return next_ >= steps_.size(); }
    const std::vector<ScenarioStep>& steps() const { return steps_; }

  private:
    void Fire(Engine& engine, const ScenarioStep& step);
    std::string file_;
    std::vector<ScenarioStep> steps_;
    size_t next_ = 0;
};

}  // namespace gw
