#pragma once
// A screen rectangle in pixels, origin at the bottom-left corner of the window, y up: the
// same axes as touches, so hit tests compare them directly.

#include <glm/vec2.hpp>

namespace gw {

struct Rect {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};

    float width() const { return max.x - min.x; }
    float height() const { return max.y - min.y; }
    glm::vec2 size() const { return max - min; }
    glm::vec2 center() const { return (min + max) * 0.5f; }
    // Edges count as inside, so two touching widgets never leave a gap between them.
    bool Contains(glm::vec2 p) const {
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
    }
    bool operator==(const Rect&) const = default;
};

}  // namespace gw
