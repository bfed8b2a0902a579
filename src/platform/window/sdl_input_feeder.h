#pragma once
// Turns SDL's input events into the engine's Input: keys from the keyboard and from pad
// buttons, the left mouse button as finger 0 (the way phone engines let a mouse play a
// touch game), real fingers as touches 1, 2, ..., the left stick as the "Horizontal" and
// "Vertical" axes, the right stick as "Right Horizontal" and "Right Vertical", the wheel, mouse
// motion and the accelerometer. It needs no window: tests feed it hand-made events.

#include <SDL2/SDL.h>

#include <map>
#include <optional>
#include <set>
#include <utility>
#include <variant>

#include <glm/vec2.hpp>

#include "platform/input/input.h"
#include "platform/window/sdl_input.h"

namespace gw {

class SdlInputFeeder {
  public:
    explicit SdlInputFeeder(Input& input) : input_(input) {}

    // The window's current size; positions are converted with the latest one.
    void SetScreen(const ScreenMapping& screen) { screen_ = screen; }

    // Feeds one event; false when it is not an input event. While blocked, input events
    // are swallowed.
    bool Feed(const SDL_Event& event);

    // Lets go of every key, finger and stick, as if the player had let go: the window lost
    // focus, or something covers the game. Keys held on still read released until pressed
    // again.
    void ReleaseAll();
    // A full-screen ad covers the game and takes no input: blocking releases everything
    // first, so nothing stays held behind it.
    void SetBlocked(bool blocked);
    bool blocked() const { return blocked_; }

  private:
    // Who holds a key or a pad button: the keyboard (device -1, by scancode: both Enter keys
    // are Return) or a pad (its instance id, by button or trigger: two pads may press A). It
    // stays held until the last of its holders lets go.
    using Control = std::variant<KeyCode, PadButton>;
    using Holder = std::pair<int, int>;
    static constexpr int kKeyboard = -1;
    static constexpr int kTriggerControl = 1000;  // after every button number

    void Hold(Control control, Holder holder, bool down);
    void Feed(Control control, bool held);
    void ReleaseDevice(int device);
    void FeedMouseButton(const SDL_MouseButtonEvent& button);
    void FeedMouseMotion(const SDL_MouseMotionEvent& motion);
    void FeedFinger(const SDL_TouchFingerEvent& finger, Uint32 type);
    void FeedControllerAxis(const SDL_ControllerAxisEvent& axis);
    int FreeFingerId() const;
    bool IsFingerIdUsed(int id) const;
    bool IsFirstFinger(int id) const;
    void SetStick(glm::vec2 axes);
    void SetRightStick(glm::vec2 axes);

    Input& input_;
    ScreenMapping screen_;
    bool blocked_ = false;
    std::map<Control, std::set<Holder>> holders_;
    bool mouseDown_ = false;
    glm::vec2 mousePosition_{0.0f};
    // SDL's finger ids are large and arbitrary; the game sees the smallest free id from 1.
    struct Finger {
        int id = 0;
        glm::vec2 position{0.0f};
    };
    std::map<std::pair<SDL_TouchID, SDL_FingerID>, Finger> fingers_;
    struct Pad {
        Sint16 x = 0, y = 0;    // left stick
        Sint16 rx = 0, ry = 0;  // right stick
        bool leftTrigger = false, rightTrigger = false;
    };
    std::map<int, Pad> pads_;
    std::optional<int> stickOwner_;       // the pad whose left stick moved last
    std::optional<int> rightStickOwner_;  // and whose right stick
};

}  // namespace gw
