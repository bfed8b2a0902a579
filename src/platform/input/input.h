#pragma once
// The player's input as one frame sees it: keys, named axes, mouse, touches and the device's
// acceleration.
//
// Two sides. The window layer (or a scenario script) FEEDS events whenever they arrive; the
// engine calls BeginFrame once per frame, before anything reads; components READ. Everything
// fed becomes visible at the next BeginFrame and stays fixed for that whole frame, so all
// readers of a frame agree and no short press is lost between frames.
//
// Screen coordinates (touches, mouse position) are pixels with the origin at the
// BOTTOM-LEFT corner of the window and y pointing UP, as mobile engines report touches.
// Mouse deltas follow the same axes: "Mouse Y" is positive when the mouse moves up.

#include <array>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/input/key_code.h"
#include "platform/input/key_router.h"
#include "platform/input/key_tracker.h"
#include "platform/input/touch.h"
#include "platform/input/touch_tracker.h"

namespace gw {

// The axes a pad's sticks feed: "Horizontal", "Vertical", "Right Horizontal", "Right Vertical".
bool IsAnalogAxisName(std::string_view name);
inline constexpr std::array<std::string_view, 4> kAnalogAxisNames{
    "Horizontal", "Vertical", "Right Horizontal", "Right Vertical"};

class Input {
  public:
    // Publishes what was fed since the previous call; mouse and scroll deltas start again.
    void BeginFrame();

    // --- Reading -------------------------------------------------------------------------

    // The keys the game reads: what the keys and pad buttons fed hold through the key map.
    bool GetKey(KeyCode key) const { return keys_.Held(key); }
    // Pressed / released since the previous frame. A key pressed and released in between
    // reads both down and up this frame, and not held.
    bool GetKeyDown(KeyCode key) const { return keys_.Pressed(key); }
    bool GetKeyUp(KeyCode key) const { return keys_.Released(key); }
    // Any key held, or pressed this frame.
    bool anyKey() const { return keys_.Any(); }

    // "Horizontal": RightArrow or D +1, LeftArrow or A -1, both sides 0; "Vertical": UpArrow
    // or W +1, DownArrow or S -1. Each is combined with the analog value fed for it: the
    // larger magnitude wins (the keys on a tie). "Right Horizontal", "Right Vertical": a pad's
    // right stick, as fed. "Mouse X", "Mouse Y", "Mouse ScrollWheel":
    // the deltas fed since the previous frame. Names are case-sensitive; any other name reads
    // 0 and logs one warning for that name.
    float GetAxis(std::string_view name) const;

    // The value a pad stick fed for one of the axes SetAnalogAxis takes, this frame; 0 for
    // any other name. Recordings keep it apart from the keys that share the axis.
    float GetAnalog(std::string_view name) const;

    glm::vec2 mousePosition() const { return current_.mousePosition; }
    // In units of gravity, in the device's frame (x to the right of the screen, y up the
    // screen, z out of it). Zero on a device without a sensor.
    glm::vec3 acceleration() const { return current_.acceleration; }

    int touchCount() const { return static_cast<int>(touches_.touches().size()); }
    // An index outside 0..touchCount()-1 gives a Canceled touch with fingerId -1 at (0, 0),
    // never undefined behaviour. References are valid until the next BeginFrame.
    const Touch& GetTouch(int index) const;
    // In the order the fingers touched down. A finger lifted and put down again between two
    // frames appears twice in that frame: once Ended and once Began.
    std::span<const Touch> touches() const { return touches_.touches(); }

    // --- Feeding -------------------------------------------------------------------------

    // A physical key (keyboard or script) and a pad button, as the key map reads them. May be
    // called any number of times between frames; only changes count.
    void SetKeyState(KeyCode key, bool down) { router_.SetKey(key, down, keys_); }
    void SetPadButtonState(PadButton button, bool down) { router_.SetPad(button, down, keys_); }
    // A gamepad stick for "Horizontal", "Vertical" or the right stick's two axes; clamped to
    // -1..+1, NaN reads 0. It holds until fed again. Other names are ignored with one warning.
    void SetAnalogAxis(std::string_view name, float value);
    void AddMouseDelta(float dx, float dy);
    // Positive away from the player (wheel turned up).
    void AddScroll(float dy);
    void SetMousePosition(glm::vec2 position) { fed_.mousePosition = position; }
    void SetAcceleration(glm::vec3 acceleration) { fed_.acceleration = acceleration; }

    // A finger already down that touches again just moves; Move and Up of a finger that is not
    // down are ignored.
    void TouchDown(int fingerId, glm::vec2 position) { touches_.Down(fingerId, position); }
    void TouchMove(int fingerId, glm::vec2 position) { touches_.Move(fingerId, position); }
    void TouchUp(int fingerId, glm::vec2 position) { touches_.Up(fingerId, position); }

    // --- The key map (see key_router.h) --------------------------------------------------

    void SetKeyMap(std::shared_ptr<KeyMap> map) { router_.SetMap(std::move(map), keys_); }
    KeyMap* keyMap() const { return router_.map(); }
    std::shared_ptr<KeyMap> sharedKeyMap() const { return router_.sharedMap(); }
    // Why the player's map could not be used (the defaults play); empty when it was.
    const std::string& keyMapProblem() const { return keyMapProblem_; }
    void SetKeyMapProblem(std::string problem) { keyMapProblem_ = std::move(problem); }
    // After the map's bindings were changed in place.
    void KeyMapChanged() { router_.Refresh(keys_); }
    void EnterKeyContext(const void* owner, std::string context) {
        router_.EnterContext(owner, std::move(context), keys_);
    }
    void LeaveKeyContext(const void* owner) { router_.LeaveContext(owner, keys_); }
    std::string_view keyContext() const { return router_.context(); }
    // While capturing, the game reads no key at all; the physical readings still come.
    void SetKeyCapture(bool capturing) { router_.SetCapturing(capturing, keys_); }
    const KeyTracker& physicalKeys() const { return router_.physical(); }
    bool GetPadButtonDown(PadButton button) const { return router_.PadPressed(button); }

  private:
    struct Readings {
        glm::vec2 mousePosition{0.0f};
        glm::vec2 mouseDelta{0.0f};
        float scroll = 0.0f;
        std::array<float, 4> analog{};  // "Horizontal", "Vertical", then the right stick
        glm::vec3 acceleration{0.0f};
    };
    void WarnOnce(std::string message) const;

    KeyTracker keys_;  // the keys the game reads
    KeyRouter router_;
    std::string keyMapProblem_;
    TouchTracker touches_;
    Readings fed_;      // since the last BeginFrame
    Readings current_;  // this frame's readings
    // Remembers warnings already given, so a bad name read every frame logs once.
    mutable std::set<std::string, std::less<>> warned_;
};

}  // namespace gw
