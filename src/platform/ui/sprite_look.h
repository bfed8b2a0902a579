#pragma once
// What a sprite file describes. Sprites are drawn from data, not pixels:
//   {"shape": "star", "color": [1, 0.8, 0.1], "aspect": 1, "radius": 0.25}
// "shape" is one of the names below (default "rounded"), "color" tints it (default white),
// "aspect" is width / height for images that keep their aspect (default 1), and "radius" is
// the corner rounding of "rounded" and "pedal" as a fraction of the shorter half side.

#include <array>
#include <string>
#include <utility>

#include "platform/core/color.h"
#include "platform/core/prefab.h"

namespace gw {

enum class SpriteShape {
    Rounded,
    Circle,
    Star,
    Lock,
    ArrowLeft,
    ArrowRight,
    ArrowUp,
    ArrowDown,
    Wheel,
    Pedal,
    Horn,
    Camera,
    Pause,
    Crate,
    Flag
};

inline constexpr std::array kSpriteShapeNames{std::pair{"rounded", SpriteShape::Rounded},
                                              std::pair{"circle", SpriteShape::Circle},
                                              std::pair{"star", SpriteShape::Star},
                                              std::pair{"lock", SpriteShape::Lock},
                                              std::pair{"arrow-left", SpriteShape::ArrowLeft},
                                              std::pair{"arrow-right", SpriteShape::ArrowRight},
                                              std::pair{"arrow-up", SpriteShape::ArrowUp},
                                              std::pair{"arrow-down", SpriteShape::ArrowDown},
                                              std::pair{"wheel", SpriteShape::Wheel},
                                              std::pair{"pedal", SpriteShape::Pedal},
                                              std::pair{"horn", SpriteShape::Horn},
                                              std::pair{"camera", SpriteShape::Camera},
                                              std::pair{"pause", SpriteShape::Pause},
                                              std::pair{"crate", SpriteShape::Crate},
                                              std::pair{"flag", SpriteShape::Flag}};

struct SpriteLook {
    SpriteShape shape = SpriteShape::Rounded;
    Color color = Color::White();
    float aspect = 1.0f;
    float radius = 0.25f;
};

// A faulty entry falls back to its default, and `problem` (when given) says which it was.
SpriteLook ReadSpriteLook(const Sprite& sprite, std::string* problem = nullptr);

}  // namespace gw
