#pragma once
// The anchored rectangle of a widget, relative to its parent widget (or to the canvas):
//   - anchorMin / anchorMax pick a part of the parent, as fractions 0..1 of its size;
//     equal anchors pin the widget to one point, different anchors stretch it with the parent;
//   - sizeDelta is the size beyond the anchored part, in canvas units;
//   - pivot is the point of the widget (fractions of its own size) that sits at the anchor,
//     moved by anchoredPosition in canvas units.
// Axes are screen axes: x to the right, y up, so anchor (0, 0) is the bottom-left corner.

#include <glm/vec2.hpp>

#include "platform/core/component.h"
#include "platform/ui/rect.h"

namespace gw {

class UIRect : public Component {
  public:
    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 anchoredPosition{0.0f};
    glm::vec2 sizeDelta{100.0f};

    // This widget inside a parent rectangle, in pixels, with the canvas's pixels per unit.
    // A size that would come out negative is zero.
    Rect Place(const Rect& parent, float scale) const;
    // The rectangle on a screen of this size, through every UIRect up to the outermost
    // canvas. Without a canvas above, the parent is the screen at one pixel per unit.
    Rect ScreenRect(int screenWidth, int screenHeight) const;
};

}  // namespace gw
