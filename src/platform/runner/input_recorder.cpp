/*
 * Turns what the input reports each frame into JSON steps that carry their frame number. Keys,
 * analog axes and tilt are compared with the state remembered from earlier frames, while touches,
 * mouse moves and the wheel are taken as they come. Script steps that bypass the input join the
 * same list. Everything ends in Push, which keeps the size limit and relies on one frame's steps
 * lying together at the end of the list.
 */
#include "platform/runner/input_recorder.h"

#include <string>

#include "platform/core/json_values.h"
#include "platform/log/log.h"

namespace gw {
namespace {

using Action = ScenarioStep::Action;

// Steps that reach the game through the input are recorded from the input itself.
bool ActsDirectly(Action action) {
    switch (action) {
        case Action::Click:
        case Action::Press:
        case Action::Release:
        case Action::Call:
        case Action::Teleport:
        case Action::Velocity:
            return true;
        // An action added to the enum lands here and stays out of recordings until it is listed
        // above.
        default:
            return false;
    }
}

const char* PhaseName(TouchPhase phase) {
    switch (phase) {
        case TouchPhase::Began:
            return "began";
        case TouchPhase::Moved:
            return "moved";
        case TouchPhase::Ended:
            return "ended";
        default:
            return nullptr;  // a finger held still, or none: nothing to feed
    }
}

}  // namespace

void InputRecorder::Capture(const Input& input, int frame) {
    if (full_) return;
    CaptureKeys(input, frame);
    for (std::size_t i = 0; i < kAnalogAxisNames.size(); ++i) {
        const float value = input.GetAnalog(kAnalogAxisNames[i]);
        // The remembered values start at 0, so a stick at rest records nothing, while its return
        // to 0 is a step of its own.
        if (value == analog_[i]) continue;
        analog_[i] = value;
        Add(frame, "axis", std::string(kAnalogAxisNames[i]), {{"value", value}});
    }
    CaptureTouches(input, frame);
    const float dx = input.GetAxis("Mouse X");
    const float dy = input.GetAxis("Mouse Y");
    if (dx != 0 || dy != 0) Add(frame, "mouse_move", {dx, dy});
    if (const float scroll = input.GetAxis("Mouse ScrollWheel"); scroll != 0) {
        Add(frame, "scroll", scroll);
    }
    if (input.acceleration() != acceleration_) {
        acceleration_ = input.acceleration();
        Add(frame, "accel", WriteVec(acceleration_));
    }
    // If a step above filled the list, this frame was taken out again and must not count.
    // Otherwise frame 9 makes the count 10.
    if (!full_) frames_ = frame + 1;
}

void InputRecorder::CaptureKeys(const Input& input, int frame) {
    for (std::size_t i = 1; i < kKeyCodeCount; ++i) {
        const auto key = static_cast<KeyCode>(i);
        const bool pressed = input.GetKeyDown(key);
        const bool released = input.GetKeyUp(key);
        const bool held = input.GetKey(key);
        // A held state that changed without a press or release still goes on, so that held_ keeps
        // up with the input.
        if (!pressed && !released && held == held_.test(i)) continue;
        // The shortest run of changes from last frame's state that gives this frame's press,
        // release and held state: a tap between two frames is a press and a release.
        const std::string name(KeyCodeName(key));
        bool down = held_.test(i);
        bool wentUp = false;
        auto set = [&](bool to) {
            Add(frame, to ? "key_down" : "key_up", name);
            down = to;
            wentUp |= !to;
        };
        // A key held before, let go and pressed again gives up, down. A tap from rest gives down,
        // up. A key at rest that was pressed, released and is held at the end gives down, up,
        // down, the last from the final check.
        if (down && released) set(false);
        if (pressed && !down) set(true);
        if (released && !wentUp) set(false);
        if (down != held) set(held);
        held_.set(i, held);
    }
}

void InputRecorder::CaptureTouches(const Input& input, int frame) {
    for (const Touch& touch : input.touches()) {
        const char* phase = PhaseName(touch.phase);
        if (!phase) continue;
        Add(frame, "touch", touch.fingerId,
            {{"phase", phase}, {"position", WriteVec(touch.position)}});
    }
}

void InputRecorder::AddScriptStep(const ScenarioStep& step, int frame) {
    if (full_ || !ActsDirectly(step.action)) return;
    nlohmann::json item = step.source;
    // The step's own "at" gives way to the frame number, so that script steps are timed like the
    // captured ones.
    item.erase("at");
    item["frame"] = frame;
    Push(std::move(item), frame);
}

void InputRecorder::Add(int frame, const char* action, nlohmann::json value, nlohmann::json extra) {
    nlohmann::json item = {{"frame", frame}, {action, std::move(value)}};
    // The extra fields sit beside the action: a touch has "frame", "touch", "phase" and "position"
    // in one object.
    for (auto& [key, v] : extra.items()) item[key] = v;
    Push(std::move(item), frame);
}

void InputRecorder::Push(nlohmann::json item, int frame) {
    if (full_) return;
    // If frame 50 already has three steps when the limit is met, those three go and frame 49 is
    // the last one kept.
    if (steps_.size() >= kMaxReplaySteps) {
        full_ = true;
        // The recording ends with the last whole frame: half a frame would play otherwise.
        while (!steps_.empty() && steps_.back()["frame"] == frame) steps_.erase(steps_.end() - 1);
        Log::Warning("The recording is full at frame " + std::to_string(frame) +
                     ": what follows is not recorded");
        return;
    }
    steps_.push_back(std::move(item));
}

}  // namespace gw
