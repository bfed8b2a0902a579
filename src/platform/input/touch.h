#pragma once
// One finger on the screen as a frame sees it.
//
// Screen coordinates are pixels with the origin at the BOTTOM-LEFT corner of the window and
// y pointing UP (as mobile engines report touches). The window layer flips its top-left,
// y-down event coordinates before feeding them.

#include <glm/vec2.hpp>

namespace gw {

// Began: first frame of the touch. Moved / Stationary: later frames, by whether the position
// changed since the previous frame. Ended: the frame after the finger lifted; the touch is
// gone one frame later. Canceled: never fed; it marks the safe value of an absent touch.
enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = -1;
    TouchPhase phase = TouchPhase::Canceled;
    glm::vec2 position{0.0f};       // pixels, bottom-left origin, y up
    glm::vec2 deltaPosition{0.0f};  // change since the previous frame; zero when Began
};

}  // namespace gw
