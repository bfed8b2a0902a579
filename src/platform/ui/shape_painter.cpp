/*
 * Paints sprite shapes into an ImGui draw list. PaintSpriteShape multiplies the colours, picks the
 * full or the squared frame and hands over to one painter per shape; painters give points in shape
 * units, which ShapeFrame::At turns into pixels. The path helpers share the draw list's one
 * current path, so each path has to end in a fill or stroke, which empties it, before the next
 * begins. Parts painted later cover earlier ones, so the order inside a painter matters.
 */
#include "platform/ui/shape_painter.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace gw {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr int kCornerSegments = 6;
constexpr int kArcSegments = 24;

float Radians(float degrees) {
    return degrees * kPi / 180.0f;
}

// Darker and lighter parts of a shape keep its alpha.
Color Shade(Color c, float factor) {
    return {std::min(c.r * factor, 1.0f), std::min(c.g * factor, 1.0f),
            std::min(c.b * factor, 1.0f), c.a};
}
Color Lighten(Color c, float toWhite) {
    // Moves each channel the given share of its way to 1: 0.2 with toWhite 0.35 becomes 0.2 + 0.8
    // * 0.35 = 0.48.
    return {c.r + (1 - c.r) * toWhite, c.g + (1 - c.g) * toWhite, c.b + (1 - c.b) * toWhite, c.a};
}

// Appends segments + 1 points to the current path and leaves the stroke to the caller, who may add
// more points first. Angles start at the right and grow counter-clockwise in the unturned frame;
// fromDeg may exceed toDeg to run the other way.
void ArcPath(ImDrawList& dl, const ShapeFrame& f, ImVec2 centre, float radius, float fromDeg,
             float toDeg, int segments = kArcSegments) {
    for (int i = 0; i <= segments; ++i) {
        const float a = Radians(fromDeg + (toDeg - fromDeg) * static_cast<float>(i) / segments);
        dl.PathLineTo(f.At(centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)));
    }
}

// The radius scales with the shorter side, so the circle stays round even in a stretched frame.
void FillCircle(ImDrawList& dl, const ShapeFrame& f, ImVec2 c, float r, ImU32 color) {
    dl.AddCircleFilled(f.At(c.x, c.y), r * f.unit(), color);
}

void Line(ImDrawList& dl, const ShapeFrame& f, ImVec2 a, ImVec2 b, float width, ImU32 color) {
    dl.AddLine(f.At(a.x, a.y), f.At(b.x, b.y), color, width * f.unit());
}

// The points must go round a convex outline, as PathFillConvex requires; a shape with notches
// needs FillFan.
void FillPolygon(ImDrawList& dl, const ShapeFrame& f, std::initializer_list<ImVec2> points,
                 ImU32 color) {
    for (ImVec2 p : points) dl.PathLineTo(f.At(p.x, p.y));
    dl.PathFillConvex(color);
}

// A shape that is star-like around its centre, as one fan of triangles that never overlap
// (so a see-through fill shows no seams), with a thin outline to smooth its edges.
void FillFan(ImDrawList& dl, const ShapeFrame& f, const ImVec2* points, int count, ImU32 color) {
    const ImVec2 uv = ImGui::GetFontTexUvWhitePixel();
    // Room for one triangle per point and one vertex more than the points, for the centre: ten
    // points take 30 indices and 11 vertices. The writes below must use up exactly this amount.
    dl.PrimReserve(count * 3, count + 1);
    // Read after PrimReserve, which may restart the vertex numbering, and before the first
    // PrimWriteVtx, which advances it.
    const auto first = static_cast<ImDrawIdx>(dl._VtxCurrentIdx);
    dl.PrimWriteVtx(f.At(0, 0), uv, color);
    std::vector<ImVec2> outline;
    for (int i = 0; i < count; ++i) {
        outline.push_back(f.At(points[i].x, points[i].y));
        dl.PrimWriteVtx(outline.back(), uv, color);
        dl.PrimWriteIdx(first);
        dl.PrimWriteIdx(static_cast<ImDrawIdx>(first + 1 + i));
        // The modulo closes the fan: with ten points the last triangle joins rim vertex first + 10
        // back to first + 1.
        dl.PrimWriteIdx(static_cast<ImDrawIdx>(first + 1 + (i + 1) % count));
    }
    dl.AddPolyline(outline.data(), count, color, ImDrawFlags_Closed, 1.0f);
}

// Ten points 36 degrees apart, starting at the top: even ones are tips at radius 1, odd ones
// notches at 0.42. The notches make the outline concave, hence the fan around the centre.
void Star(ImDrawList& dl, const ShapeFrame& f, ImU32 color) {
    constexpr float kInner = 0.42f;
    ImVec2 points[10];
    for (int i = 0; i < 10; ++i) {
        const float a = Radians(90.0f + 36.0f * static_cast<float>(i));
        const float r = i % 2 == 0 ? 1.0f : kInner;
        points[i] = {r * std::cos(a), r * std::sin(a)};
    }
    FillFan(dl, f, points, 10, color);
}

void Lock(ImDrawList& dl, const ShapeFrame& f, Color c) {
    const ImU32 body = ToImColor(c);
    dl.PathClear();
    // From 180 down to 0 degrees the arc passes over the top, left to right, so the line that
    // follows continues it into the right leg. The left leg is a stroke of its own.
    ArcPath(dl, f, {0.0f, 0.1f}, 0.42f, 180.0f, 0.0f);
    dl.PathLineTo(f.At(0.42f, -0.1f));
    dl.PathStroke(body, 0, 0.17f * f.unit());
    dl.PathLineTo(f.At(-0.42f, -0.1f));
    dl.PathLineTo(f.At(-0.42f, 0.1f));
    dl.PathStroke(body, 0, 0.17f * f.unit());
    // The legs reach down to -0.1, below this box's top edge at 0.12, so no gap shows between
    // shackle and body.
    FillRoundedBox(dl, f, {-0.72f, -0.95f}, {0.72f, 0.12f}, 0.14f * f.unit(), body);
    // The keyhole is dark paint over the body, not an opening, so it has to come after it.
    const ImU32 hole = ToImColor(Shade(c, 0.35f));
    FillCircle(dl, f, {0.0f, -0.33f}, 0.14f, hole);
    FillPolygon(dl, f, {{-0.06f, -0.36f}, {0.06f, -0.36f}, {0.09f, -0.68f}, {-0.09f, -0.68f}},
                hole);
}

// Drawn pointing right; the other arrows are turned copies.
void Arrow(ImDrawList& dl, const ShapeFrame& f, ImU32 color) {
    // The shaft ends at 0.05 while the head starts at -0.05; the overlap keeps a seam from showing
    // between them.
    FillPolygon(dl, f, {{-0.8f, 0.2f}, {0.05f, 0.2f}, {0.05f, -0.2f}, {-0.8f, -0.2f}}, color);
    FillPolygon(dl, f, {{-0.05f, 0.72f}, {0.85f, 0.0f}, {-0.05f, -0.72f}}, color);
}

void Wheel(ImDrawList& dl, const ShapeFrame& f, Color c) {
    const ImU32 rim = ToImColor(c);
    // A radius of 0.84 and a width of 0.24 put the rim at about 0.72 to 0.96. The spokes end
    // inside that band at 0.8, and the mark at the top spans it.
    dl.AddCircle(f.At(0, 0), 0.84f * f.unit(), rim, 48, 0.24f * f.unit());
    // Spokes at three, six and nine o'clock, and a light mark at the top so turns show.
    for (ImVec2 end : {ImVec2{0.8f, 0.0f}, ImVec2{-0.8f, 0.0f}, ImVec2{0.0f, -0.8f}}) {
        Line(dl, f, {0, 0}, end, 0.16f, rim);
    }
    FillCircle(dl, f, {0, 0}, 0.26f, rim);
    FillCircle(dl, f, {0, 0}, 0.12f, ToImColor(Lighten(c, 0.35f)));
    FillRoundedBox(dl, f, {-0.1f, 0.72f}, {0.1f, 0.96f}, 0.05f * f.unit(),
                   ToImColor(Lighten(c, 0.7f)));
}

// Works in the unsquared frame, so the plate fills its whole box; radius is a share of the shorter
// half side.
void Pedal(ImDrawList& dl, const ShapeFrame& f, Color c, float radius) {
    FillRoundedBox(dl, f, {-1, -1}, {1, 1}, radius * f.unit(), ToImColor(c));
    const ImU32 grip = ToImColor(Shade(c, 0.6f));
    for (float y : {-0.45f, 0.0f, 0.45f}) {
        FillRoundedBox(dl, f, {-0.6f, y - 0.08f}, {0.6f, y + 0.08f}, 0.06f * f.unit(), grip);
    }
}

void Horn(ImDrawList& dl, const ShapeFrame& f, ImU32 color) {
    FillPolygon(dl, f, {{-0.85f, 0.18f}, {-0.5f, 0.18f}, {-0.5f, -0.18f}, {-0.85f, -0.18f}}, color);
    FillPolygon(dl, f, {{-0.5f, 0.2f}, {0.2f, 0.62f}, {0.2f, -0.62f}, {-0.5f, -0.2f}}, color);
    // The sound waves are arcs around the middle of the horn's mouth at x = 0.2. Each is stroked
    // before the next starts, or a line would join the two.
    for (float r : {0.38f, 0.62f}) {
        ArcPath(dl, f, {0.2f, 0.0f}, r, -40.0f, 40.0f, 12);
        dl.PathStroke(color, 0, 0.1f * f.unit());
    }
}

void Camera(ImDrawList& dl, const ShapeFrame& f, Color c) {
    const ImU32 body = ToImColor(c);
    FillRoundedBox(dl, f, {-0.35f, 0.35f}, {0.3f, 0.72f}, 0.08f * f.unit(), body);
    FillRoundedBox(dl, f, {-0.92f, -0.65f}, {0.92f, 0.5f}, 0.16f * f.unit(), body);
    // A dark disc with a smaller one in the body colour on top leaves a dark ring 0.16 wide as the
    // lens.
    FillCircle(dl, f, {0.0f, -0.08f}, 0.4f, ToImColor(Shade(c, 0.35f)));
    FillCircle(dl, f, {0.0f, -0.08f}, 0.24f, body);
}

void Pause(ImDrawList& dl, const ShapeFrame& f, ImU32 color) {
    FillRoundedBox(dl, f, {-0.6f, -0.8f}, {-0.15f, 0.8f}, 0.1f * f.unit(), color);
    FillRoundedBox(dl, f, {0.15f, -0.8f}, {0.6f, 0.8f}, 0.1f * f.unit(), color);
}

// A box seen from above one corner: its front, its right side in shade and its lit top,
// the front braced corner to corner as a crate is.
void Crate(ImDrawList& dl, const ShapeFrame& f, Color c) {
    // The three faces share their edges: the top's lower edge and the side's left edge are the
    // front's upper and right edges, so moving one corner means moving it in each face that uses
    // it.
    FillPolygon(dl, f, {{-0.9f, 0.45f}, {-0.45f, 0.9f}, {0.9f, 0.9f}, {0.45f, 0.45f}},
                ToImColor(Lighten(c, 0.3f)));
    FillPolygon(dl, f, {{0.45f, 0.45f}, {0.9f, 0.9f}, {0.9f, -0.45f}, {0.45f, -0.9f}},
                ToImColor(Shade(c, 0.7f)));
    FillPolygon(dl, f, {{-0.9f, -0.9f}, {-0.9f, 0.45f}, {0.45f, 0.45f}, {0.45f, -0.9f}},
                ToImColor(c));
    const ImU32 brace = ToImColor(Shade(c, 0.5f));
    // Both uprights stand 0.18 inside the front's edges at -0.9 and 0.45, and the diagonal runs
    // between the same two offsets.
    for (float inset : {-0.72f, 0.27f}) {
        Line(dl, f, {inset, -0.9f}, {inset, 0.45f}, 0.1f, brace);
    }
    Line(dl, f, {-0.72f, -0.72f}, {0.27f, 0.27f}, 0.12f, brace);
}

// A pennant on a pole, as route markers are.
void Flag(ImDrawList& dl, const ShapeFrame& f, ImU32 color) {
    // The pole's right edge at -0.52 is where the pennant begins.
    FillRoundedBox(dl, f, {-0.7f, -0.95f}, {-0.52f, 0.95f}, 0.06f * f.unit(), color);
    FillPolygon(dl, f, {{-0.52f, 0.92f}, {0.85f, 0.5f}, {-0.52f, 0.06f}}, color);
}

}  // namespace

// Sine and cosine are worked out once here, as At runs for every point; the angle itself is kept
// so that Turned can add to it.
ShapeFrame::ShapeFrame(ImVec2 centre, ImVec2 half, float clockwiseDegrees)
    : centre_(centre),
      half_(half),
      degrees_(clockwiseDegrees),
      cos_(std::cos(Radians(clockwiseDegrees))),
      sin_(std::sin(Radians(clockwiseDegrees))) {}

// Scales first and turns afterwards, so a stretched box turns as a rigid whole. With centre (100,
// 100), half size 50 by 50 and a turn of 90 degrees, the top point (0, 1) gives rx = 50 and ry = 0
// and lands at (150, 100), on the right.
ImVec2 ShapeFrame::At(float x, float y) const {
    const float px = x * half_.x;
    const float py = y * half_.y;
    // Clockwise on screen, then y flipped to ImGui's downward axis.
    const float rx = px * cos_ + py * sin_;
    const float ry = -px * sin_ + py * cos_;
    return {centre_.x + rx, centre_.y - ry};
}

ShapeFrame ShapeFrame::Turned(float clockwiseDegrees) const {
    return ShapeFrame(centre_, half_, degrees_ + clockwiseDegrees);
}

// A half size of 80 by 30 becomes 30 by 30; centre and turn stay.
ShapeFrame ShapeFrame::Square() const {
    const float side = unit();
    return ShapeFrame(centre_, {side, side}, degrees_);
}

float ShapeFrame::unit() const {
    return std::min(half_.x, half_.y);
}

// Expects lo below hi on both axes and an empty current path.
void FillRoundedBox(ImDrawList& dl, const ShapeFrame& f, ImVec2 lo, ImVec2 hi, float radiusPx,
                    ImU32 color) {
    // Corner radius in shape units along each axis, at most half the box.
    const ImVec2 half = f.half();
    // Dividing by each axis's own scale keeps corners round: 10 pixels in a 100 by 50 half size
    // are 0.1 across and 0.2 up. The floor of 1e-3 avoids dividing by zero in a collapsed box.
    const float rx = std::min(radiusPx / std::max(half.x, 1e-3f), (hi.x - lo.x) * 0.5f);
    const float ry = std::min(radiusPx / std::max(half.y, 1e-3f), (hi.y - lo.y) * 0.5f);
    const ImVec2 corners[4] = {{hi.x - rx, hi.y - ry},
                               {lo.x + rx, hi.y - ry},
                               {lo.x + rx, lo.y + ry},
                               {hi.x - rx, lo.y + ry}};
    // Goes round from the upper right corner, each corner covering the next quarter turn: c = 1, i
    // = 3 is 135 degrees. The straight sides arise between the last point of one corner and the
    // first of the next.
    for (int c = 0; c < 4; ++c) {
        for (int i = 0; i <= kCornerSegments; ++i) {
            const float a =
                Radians(90.0f * (static_cast<float>(c) + static_cast<float>(i) / kCornerSegments));
            dl.PathLineTo(f.At(corners[c].x + rx * std::cos(a), corners[c].y + ry * std::sin(a)));
        }
    }
    dl.PathFillConvex(color);
}

void PaintSpriteShape(ImDrawList& dl, const ShapeFrame& f, const SpriteLook& look, Color tint) {
    const Color c = Multiply(look.color, tint);
    const ImU32 color = ToImColor(c);
    // Only the rounded box and the pedal stretch with the widget; the other shapes use this square
    // frame.
    const ShapeFrame icon = f.Square();
    switch (look.shape) {
        case SpriteShape::Rounded:
            FillRoundedBox(dl, f, {-1, -1}, {1, 1}, look.radius * f.unit(), color);
            break;
        case SpriteShape::Circle:
            FillCircle(dl, icon, {0, 0}, 1.0f, color);
            break;
        case SpriteShape::Star:
            Star(dl, icon, color);
            break;
        case SpriteShape::Lock:
            Lock(dl, icon, c);
            break;
        case SpriteShape::ArrowRight:
            Arrow(dl, icon, color);
            break;
        case SpriteShape::ArrowDown:
            // Turns are clockwise, so right becomes down at 90, left at 180 and up at 270, on top
            // of any turn the frame already has.
            Arrow(dl, icon.Turned(90), color);
            break;
        case SpriteShape::ArrowLeft:
            Arrow(dl, icon.Turned(180), color);
            break;
        case SpriteShape::ArrowUp:
            Arrow(dl, icon.Turned(270), color);
            break;
        case SpriteShape::Wheel:
            Wheel(dl, icon, c);
            break;
        case SpriteShape::Pedal:
            Pedal(dl, f, c, look.radius);
            break;
        case SpriteShape::Horn:
            Horn(dl, icon, color);
            break;
        case SpriteShape::Camera:
            Camera(dl, icon, c);
            break;
        case SpriteShape::Pause:
            Pause(dl, icon, color);
            break;
        case SpriteShape::Crate:
            Crate(dl, icon, c);
            break;
        case SpriteShape::Flag:
            Flag(dl, icon, color);
            break;
    }
}

ImU32 ToImColor(Color c) {
    // Clamping comes before the conversion, so that an out-of-range channel cannot spill into its
    // neighbours when packed; 0.5 gives 127.5 and rounds to 128.
    auto byte = [](float v) {
        return static_cast<ImU32>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    return IM_COL32(byte(c.r), byte(c.g), byte(c.b), byte(c.a));
}

// Alpha multiplies too, so a half-transparent tint fades the sprite. Results are not clamped here;
// ToImColor does that.
Color Multiply(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

}  // namespace gw
