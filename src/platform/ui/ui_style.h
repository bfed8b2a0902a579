#pragma once
// The default look of controls that bring no picture of their own: light surfaces, one blue
// accent, rounded corners and big touch targets. Colours are as shown on screen.

#include "platform/core/color.h"

namespace gw::ui_style {

inline constexpr Color kAccent{0.18f, 0.50f, 0.93f, 1.0f};
inline constexpr Color kSurface{0.96f, 0.97f, 0.98f, 1.0f};
inline constexpr Color kSurfaceLine{0.75f, 0.78f, 0.83f, 1.0f};
inline constexpr Color kInk{0.12f, 0.16f, 0.20f, 1.0f};
inline constexpr Color kTrack{0.80f, 0.83f, 0.87f, 1.0f};
inline constexpr Color kStickBase{1.0f, 1.0f, 1.0f, 0.22f};
inline constexpr Color kStickRim{1.0f, 1.0f, 1.0f, 0.55f};
inline constexpr Color kStickKnob{1.0f, 1.0f, 1.0f, 0.85f};
inline constexpr Color kWheel{0.17f, 0.19f, 0.22f, 0.95f};
inline constexpr Color kShadow{0.0f, 0.0f, 0.0f, 0.35f};
// Around the control that keys act on: the game's yellow, seen on light and dark surfaces.
inline constexpr Color kFocusRing{1.0f, 0.78f, 0.24f, 1.0f};

// Corner rounding of default surfaces, in canvas units.
inline constexpr float kCornerRadius = 12.0f;
// Tints by state, multiplied into a control's colours.
inline constexpr Color kPressedTint{0.62f, 0.62f, 0.62f, 1.0f};
// A held button's picture shrinks by this share of its size on each side.
inline constexpr float kPushedInset = 0.04f;
inline constexpr Color kDisabledTint{0.78f, 0.78f, 0.78f, 0.5f};

}  // namespace gw::ui_style
