#pragma once
// Sprites drawn with ImGui primitives. A ShapeFrame maps shape coordinates (x right, y up,
// -1..1 across the box) onto the screen, turned clockwise by a number of degrees, so the
// same code draws an icon still or a steering wheel turned.

#include <imgui.h>

#include "platform/ui/sprite_look.h"

namespace gw {

class ShapeFrame {
  public:
    // centre and half size in ImGui pixels (y down).
    ShapeFrame(ImVec2 centre, ImVec2 half, float clockwiseDegrees);

    ImVec2 At(float x, float y) const;
    // The same box turned further.
    ShapeFrame Turned(float clockwiseDegrees) const;
    // A square frame on the shorter side: icons keep their proportions in any box.
    ShapeFrame Square() const;
    // Pixels per shape unit on the shorter side, for radii and line widths.
    float unit() const;
    ImVec2 half() const { return half_; }

  private:
    ImVec2 centre_;
    ImVec2 half_;
    float degrees_;
    float cos_, sin_;
};

// A box with rounded corners; the radius is in pixels so corners stay round when stretched.
void FillRoundedBox(ImDrawList& dl, const ShapeFrame& f, ImVec2 lo, ImVec2 hi, float radiusPx,
                    ImU32 color);
// The sprite's shape, in its own colour times the tint.
void PaintSpriteShape(ImDrawList& dl, const ShapeFrame& f, const SpriteLook& look, Color tint);

ImU32 ToImColor(Color c);
Color Multiply(Color a, Color b);

}  // namespace gw
