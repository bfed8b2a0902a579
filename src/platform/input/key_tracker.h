#pragma once
// Key states seen by one frame. Changes are fed at any time and collected until the next
// BeginFrame, which makes them the frame's readings; so every reader of a frame sees the same
// keys, and a press and release that both fall between two frames are not lost.

#include <bitset>

#include "platform/input/key_code.h"

namespace gw {

class KeyTracker {
  public:
    // Only changes count: setting a held key down again (key repeat) is not a new press.
    // None and values outside the enumeration are ignored.
    void Set(KeyCode key, bool down);
    // Publishes the changes fed since the previous call.
    void BeginFrame();

    bool Held(KeyCode key) const { return Test(held_, key); }
    bool Pressed(KeyCode key) const { return Test(pressed_, key); }
    bool Released(KeyCode key) const { return Test(released_, key); }
    // Held, or pressed and released again before this frame.
    bool Any() const { return held_.any() || pressed_.any(); }

  private:
    using Keys = std::bitset<kKeyCodeCount>;
    static bool Test(const Keys& keys, KeyCode key);

    Keys fedHeld_, fedPressed_, fedReleased_;  // since the last BeginFrame
    Keys held_, pressed_, released_;           // this frame's readings
};

}  // namespace gw
