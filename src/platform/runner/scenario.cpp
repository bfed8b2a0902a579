/*
 * Turns a JSON script into checked steps in time order, then acts them out on the engine as frames
 * go by. Parsing settles what needs no scene: the action, key names, component types, operations
 * and value ranges. References to objects stay text until their step fires, so an object need
 * exist only by then. A cursor moves once through the sorted steps, and each call fires those that
 * have come due from where the last one stopped. Faults in single steps are raised as LoadError
 * while parsing and become a ScriptError naming the file and step, unless the caller collects the
 * messages instead.
 */
#include "platform/runner/scenario.h"

#include <algorithm>
#include <map>

#include <glm/geometric.hpp>

#include "platform/core/engine.h"
#include "platform/core/json_file.h"
#include "platform/core/json_values.h"
#include "platform/core/load_error.h"
#include "platform/core/registry.h"
#include "platform/core/ui_hooks.h"

namespace gw {
namespace {

using Action = ScenarioStep::Action;
using nlohmann::json;

// Thirty times the speed of sound: far past anything a machine or a load it drops reaches,
// yet small enough that the physics' squares of it (1e8) and seconds of flight at it (tens
// of kilometres) stay far inside a float, so every pose stays finite. A float's own range is
// no bound: at 3e38 m/s the first square is infinite and every body it touches turns NaN.
constexpr int kMaxScriptSpeed = 10000;

// The map is static, so a pointer to one of its keys stays valid after the call; ParseStep keeps
// such a pointer while it checks a step.
const std::map<std::string, Action>& ActionNames() {
    static const std::map<std::string, Action> names = {
        {"key_down", Action::KeyDown},
        {"key_up", Action::KeyUp},
        {"click", Action::Click},
        {"press", Action::Press},
        {"release", Action::Release},
        {"call", Action::Call},
        {"teleport", Action::Teleport},
        {"velocity", Action::Velocity},
        {"touch", Action::Touch},
        {"accel", Action::Accel},
        {"mouse_move", Action::MouseMove},
        {"scroll", Action::Scroll},
        {"axis", Action::Axis},
    };
    return names;
}

// Keys an action may carry besides its own name and "at".
const std::map<Action, std::vector<std::string>>& ExtraKeys() {
    // An action without an entry here takes no keys beyond its own name and its timing. A new
    // action that reads a further key needs an entry, or ParseStep refuses that key as unknown.
    static const std::map<Action, std::vector<std::string>> extra = {
        {Action::Call, {"component", "op", "arg"}},
        {Action::Teleport, {"to"}},
        {Action::Velocity, {"value"}},
        {Action::Touch, {"phase", "position"}},
        {Action::Axis, {"value"}},
    };
    return extra;
}

// Checks by reading: the Read functions throw on a value of the wrong kind, and their results are
// dropped. An Object argument is checked only as a string, because the object it names is looked
// up by ConvertArg when the step fires.
void CheckArg(const OpInfo& op, const json& arg) {
    switch (op.arg) {
        case ArgKind::None:
            throw LoadError("operation " + op.name + " takes no argument");
        case ArgKind::Int:
            ReadInt(arg);
            break;
        case ArgKind::Float:
            ReadFloat(arg);
            break;
        case ArgKind::Bool:
            ReadBool(arg);
            break;
        case ArgKind::String:
        case ArgKind::Object:
            ReadString(arg);
            break;
    }
}

ScenarioStep ParseStep(const json& item) {
    if (!item.is_object()) throw LoadError("a step is an object");
    ScenarioStep step;
    step.source = item;
    // Equal answers mean both keys are there or neither is, and either case is refused.
    if (item.contains("at") == item.contains("frame")) {
        throw LoadError("needs \"at\" or \"frame\", one of them");
    }
    if (item.contains("frame")) {
        step.frame = ReadInt(item["frame"]);
        if (*step.frame < 0) throw LoadError("\"frame\" is negative");
    } else {
        ReadFloat(item["at"]);  // checks it is a finite number
        // Read again as a double because a float would shift the time: 0.1 as a float is about
        // 0.1000000015, which is past the 1e-9 tolerance in FireDue, so a step at 0.1 would miss
        // the frame starting at 0.1 and fire one later.
        step.at = item["at"].get<double>();
        if (step.at < 0) throw LoadError("\"at\" is negative");
    }
    const std::string* actionName = nullptr;
    for (auto& [name, action] : ActionNames()) {
        if (item.contains(name)) {
            // The names are walked in the map's alphabetical order, not the file's, so a step with
            // key_up and click reports "click and key_up".
            if (actionName) throw LoadError("has two actions, " + *actionName + " and " + name);
            actionName = &name;
            step.action = action;
        }
    }
    if (!actionName) throw LoadError("has no action");
    // Looked up once here; an end iterator means the action allows no extra keys.
    const auto& extraIt = ExtraKeys().find(step.action);
    for (auto& [key, value] : item.items()) {
        if (key == "at" || key == "frame" || key == *actionName) continue;
        bool allowed = extraIt != ExtraKeys().end() &&
                       std::count(extraIt->second.begin(), extraIt->second.end(), key);
        // Refusing unknown keys makes a misspelt optional key, such as "agr" for "arg", an error
        // instead of a call that silently runs without its argument.
        if (!allowed) throw LoadError("unknown key \"" + key + "\"");
    }
    const json& value = item[*actionName];
    switch (step.action) {
        case Action::KeyDown:
        case Action::KeyUp: {
            auto key = KeyCodeFromName(ReadString(value));
            if (!key) throw LoadError("unknown key name " + JsonPrefix(value));
            step.key = *key;
            break;
        }
        case Action::Click:
        case Action::Press:
        case Action::Release:
            step.object = ReadString(value);
            break;
        case Action::Call: {
            step.object = ReadString(value);
            if (!item.contains("component") || !item.contains("op")) {
                throw LoadError("call needs \"component\" and \"op\"");
            }
            std::string typeName = ReadString(item["component"]);
            // The step keeps plain pointers to the type and its operation, and Fire uses them
            // without another lookup, so both must outlive the scenario.
            step.type = Registry::Find(typeName);
            if (!step.type) throw LoadError("unknown component type " + typeName);
            std::string opName = ReadString(item["op"]);
            step.op = step.type->FindOp(opName);
            if (!step.op) throw LoadError(typeName + " has no operation " + opName);
            // Without "arg" the step's argument stays null, and ConvertArg turns that into an
            // empty OpArg even for an operation that takes one.
            if (item.contains("arg")) {
                CheckArg(*step.op, item["arg"]);
                step.arg = item["arg"];
            }
            break;
        }
        case Action::Teleport:
            step.object = ReadString(value);
            if (!item.contains("to")) throw LoadError("teleport needs \"to\"");
            step.to = ReadString(item["to"]);
            break;
        case Action::Velocity:
            step.object = ReadString(value);
            if (!item.contains("value")) throw LoadError("velocity needs \"value\"");
            step.vector = ReadVec3(item["value"]);
            // The limit is on the length of the vector, not on each component: (8000, 6000, 0) is
            // exactly 10,000 and passes, while (8000, 8000, 0) is about 11,314 and is refused.
            if (glm::length(step.vector) > static_cast<float>(kMaxScriptSpeed)) {
                throw LoadError("velocity: faster than " + std::to_string(kMaxScriptSpeed) +
                                " m/s: " + JsonPrefix(item["value"]));
            }
            break;
        case Action::Touch: {
            step.finger = ReadInt(value);
            // A missing phase becomes an empty string, so it fails the test below with the same
            // message as a wrong one.
            step.phase = item.contains("phase") ? ReadString(item["phase"]) : "";
            if (step.phase != "began" && step.phase != "moved" && step.phase != "ended") {
                throw LoadError("touch phase is began, moved or ended");
            }
            if (!item.contains("position")) throw LoadError("touch needs \"position\"");
            glm::vec2 p = ReadVec2(item["position"]);
            // The one vector field carries the numbers of several actions: a touch position or
            // mouse delta in x and y, a scroll in y, an axis value in x. Fire must read the same
            // components that are filled here.
            step.vector = {p.x, p.y, 0};
            break;
        }
        case Action::Accel:
            step.vector = ReadVec3(value);
            break;
        case Action::MouseMove: {
            glm::vec2 delta = ReadVec2(value);
            step.vector = {delta.x, delta.y, 0};
            break;
        }
        case Action::Scroll:
            step.vector = {0, ReadFloat(value), 0};
            break;
        case Action::Axis: {
            step.object = ReadString(value);
            if (!IsAnalogAxisName(step.object)) {
                throw LoadError("axis is one of a pad's stick axes, not " + JsonPrefix(value));
            }
            if (!item.contains("value")) throw LoadError("axis needs \"value\"");
            const float v = ReadFloat(item["value"]);
            if (v < -1 || v > 1) throw LoadError("axis value lies outside -1..+1");
            step.vector = {v, 0, 0};
            break;
        }
    }
    return step;
}

// Runs when the step fires, so an Object argument finds the scene as it is at that moment. The
// reference goes straight to FindPath, without the "#Tag" handling that Fire gives its own
// objects.
OpArg ConvertArg(Engine& engine, const OpInfo& op, const json& arg, const std::string& where) {
    if (arg.is_null()) return {};
    switch (op.arg) {
        case ArgKind::Int:
            return ReadInt(arg);
        case ArgKind::Float:
            return ReadFloat(arg);
        case ArgKind::Bool:
            return ReadBool(arg);
        case ArgKind::String:
            return ReadString(arg);
        case ArgKind::Object: {
            GameObject* o = engine.FindPath(ReadString(arg));
            if (!o) throw ScriptError(where + ": no object " + JsonPrefix(arg));
            return Handle<GameObject>(o);
        }
        case ArgKind::None:
            break;
    }
    return {};
}

// Gives the first component, in the object's order, that implements the interface, or null if
// there is none. The cast lets any component class take part without being named here.
template <class Interface>
Interface* FindControl(GameObject& object) {
    for (auto& c : object.components()) {
        if (auto* control = dynamic_cast<Interface*>(c.get())) return control;
    }
    return nullptr;
}

}  // namespace

// Even when `skipped` is given, a document without a "steps" array and a mix of the two timings
// still throw; only faults within single steps are collected.
Scenario Scenario::Parse(const json& document, const std::string& file,
                         std::vector<std::string>* skipped) {
    Scenario s;
    s.file_ = file;
    if (!document.is_object() || !document.contains("steps") || !document["steps"].is_array()) {
        throw ScriptError(file + ": a script is {\"steps\": [...]}");
    }
    int number = 0;
    for (const json& item : document["steps"]) {
        // Counted before the step is parsed, so a skipped step still uses up its number: if the
        // second of three is left out, the last one still reports itself as step 3.
        ++number;
        try {
            ScenarioStep step = ParseStep(item);
            step.number = number;
            s.steps_.push_back(std::move(step));
        } catch (const LoadError& e) {
            const std::string message = file + ": step " + std::to_string(number) + ": " + e.what();
            if (!skipped) throw ScriptError(message);
            skipped->push_back(message);
        }
    }
    // The first step that was accepted sets the timing for the whole script; an empty script
    // passes as it is.
    const bool byFrame = !s.steps_.empty() && s.steps_.front().frame.has_value();
    for (const ScenarioStep& step : s.steps_) {
        // This must come before the sort, whose comparison reads b's frame whenever a has one;
        // with mixed steps it would read an empty optional.
        if (step.frame.has_value() != byFrame) {
            throw ScriptError(file + ": step " + std::to_string(step.number) +
                              ": the script's steps are timed by \"" + (byFrame ? "frame" : "at") +
                              "\", this one is not");
        }
    }
    // FireDue stops at the first step not yet due, so the steps must be in time order. The stable
    // sort keeps steps with equal times in file order, so a key_down and a key_up both at 1.0 fire
    // as written.
    std::stable_sort(s.steps_.begin(), s.steps_.end(),
                     [](const ScenarioStep& a, const ScenarioStep& b) {
                         return a.frame ? *a.frame < *b.frame : a.at < b.at;
                     });
    return s;
}

// Passes no skip list, so the first bad step refuses the script. A LoadError from reading the file
// is rethrown as ScriptError, leaving callers one type to catch.
Scenario Scenario::Load(const std::filesystem::path& file) {
    try {
        return Parse(ReadJsonFile(file), file.string());
    } catch (const LoadError& e) {
        throw ScriptError(e.what());
    }
}

void Scenario::FireDue(Engine& engine, double now, int frame,
                       const std::function<void(const ScenarioStep&)>& fired) {
    // The tolerance absorbs rounding in summed frame times: ten additions of 0.1 give
    // 0.9999999999999999, and a step at 1 still fires in that frame. Frame numbers are whole and
    // need none.
    auto due = [&](const ScenarioStep& step) {
        return step.frame ? *step.frame <= frame : step.at <= now + 1e-9;
    };
    while (next_ < steps_.size() && due(steps_[next_])) {
        // The cursor moves on before the step acts, so a step that throws is not tried again by
        // the next call.
        const ScenarioStep& step = steps_[next_++];
        if (fired) fired(step);
        Fire(engine, step);
    }
}

void Scenario::Fire(Engine& engine, const ScenarioStep& step) {
    const std::string where = file_ + ": step " + std::to_string(step.number);
    // A leading '#' selects lookup by tag, so "#Player" searches for the tag "Player"; anything
    // else is a path. A failed lookup throws, so callers can use the reference without a check.
    auto object = [&](const std::string& reference) -> GameObject& {
        GameObject* o = reference.rfind('#', 0) == 0 ? engine.FindWithTag(reference.substr(1))
                                                     : engine.FindPath(reference);
        if (!o) throw ScriptError(where + ": no object \"" + reference + "\"");
        return *o;
    };
    Input& input = engine.input();
    switch (step.action) {
        case Action::KeyDown:
            input.SetKeyState(step.key, true);
            break;
        case Action::KeyUp:
            input.SetKeyState(step.key, false);
            break;
        case Action::Click: {
            auto* control = FindControl<Clickable>(object(step.object));
            if (!control) throw ScriptError(where + ": \"" + step.object + "\" is not clickable");
            control->Click();
            break;
        }
        case Action::Press:
        case Action::Release: {
            auto* control = FindControl<Pressable>(object(step.object));
            if (!control)
                throw ScriptError(where + ": \"" + step.object + "\" is not a hold control");
            if (step.action == Action::Press)
                control->Press();
            else
                control->Release();
            break;
        }
        case Action::Call: {
            GameObject& target = object(step.object);
            OpArg arg;
            try {
                arg = ConvertArg(engine, *step.op, step.arg, where);
            } catch (const LoadError& e) {
                throw ScriptError(where + ": " + e.what());
            }
            // A file the operation itself fails to load (a prefab it makes) is no fault of
            // the script: its LoadError travels on to the runner as it is.
            if (!CallOperation(&target, *step.type, *step.op, arg)) {
                throw ScriptError(where + ": \"" + step.object + "\" has no " + step.type->name);
            }
            break;
        }
        case Action::Teleport: {
            // The destination is looked up first, so when both objects are missing the message
            // names the destination.
            const Transform& to = object(step.to).transform();
            engine.Teleport(object(step.object), to.position(), to.rotation());
            break;
        }
        case Action::Velocity: {
            if (!engine.SetVelocity(object(step.object), step.vector))
                throw ScriptError(where + ": \"" + step.object + "\" has no body");
            break;
        }
        case Action::Touch: {
            glm::vec2 p{step.vector.x, step.vector.y};
            // ParseStep let through only three phases, so the last branch is "ended".
            if (step.phase == "began")
                input.TouchDown(step.finger, p);
            else if (step.phase == "moved")
                input.TouchMove(step.finger, p);
            else
                input.TouchUp(step.finger, p);
            break;
        }
        case Action::Accel:
            input.SetAcceleration(step.vector);
            break;
        case Action::MouseMove:
            input.AddMouseDelta(step.vector.x, step.vector.y);
            break;
        case Action::Scroll:
            input.AddScroll(step.vector.y);
            break;
        case Action::Axis:
            input.SetAnalogAxis(step.object, step.vector.x);
            break;
    }
}

}  // namespace gw
