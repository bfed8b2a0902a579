#pragma once

#include <glm/vec4.hpp>

namespace gw {

// Linear RGBA in 0..1, as scene files and materials write it.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;

    glm::vec4 vec4() const { return {r, g, b, a}; }
    bool operator==(const Color&) const = default;

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

}  // namespace gw
