#pragma once
// Touches seen by one frame. Finger events are fed at any time; BeginFrame turns what
// happened since the previous frame into each touch's phase, position and delta. A finger
// that touches and lifts between two frames still shows Began, then Ended.

#include <span>
#include <vector>

#include "platform/input/touch.h"

namespace gw {

class TouchTracker {
  public:
    // A finger id that is already down just moves to the position (a lost lift).
    void Down(int fingerId, glm::vec2 position);
    // Move and Up of a finger that is not down are ignored.
    void Move(int fingerId, glm::vec2 position);
    void Up(int fingerId, glm::vec2 position);
    void BeginFrame();

    // In the order the fingers touched down; valid until the next BeginFrame.
    std::span<const Touch> touches() const { return frame_; }

  private:
    struct Contact {
        Touch shown;         // as the current frame reports it
        glm::vec2 latest{};  // last fed position
        bool everShown = false;
        bool lifted = false;
    };
    Contact* FindDown(int fingerId);

    std::vector<Contact> contacts_;
    std::vector<Touch> frame_;
};

}  // namespace gw
