/*
 * Turns laid-out widgets into ImGui draw commands for one frame. PaintWidgets makes a short-lived
 * Painter, which walks the tree's widgets in order, so a later widget covers an earlier one where
 * they overlap. Within a widget the layers go panel, image, the control's own look, focus ring,
 * then label, and a panel or image tells some controls to leave out their default look. Dropdowns
 * found open on the way are remembered and their lists painted after the walk. Rectangles stay in
 * screen axes with y up until the moment of drawing, when the screen height flips them into
 * ImGui's y-down pixels.
 */
#include "platform/ui/ui_painter.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/hold_button.h"
#include "platform/ui/joystick.h"
#include "platform/ui/panel.h"
#include "platform/ui/shape_painter.h"
#include "platform/ui/slider.h"
#include "platform/ui/steering_wheel.h"
#include "platform/ui/text.h"
#include "platform/ui/text_layout.h"
#include "platform/ui/toggle.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_style.h"
#include "platform/ui/widget_tree.h"

namespace gw {
namespace {

namespace style = ui_style;

// Null both when the component is missing and when it is switched off, so callers need one test.
// It asks the component's own switch, not whether the object is active.
template <class T>
T* Enabled(const GameObject& object) {
    T* c = object.GetComponent<T>();
    return c && c->enabled() ? c : nullptr;
}

// The result is multiplied into the widget's colours, so white leaves them unchanged. The disabled
// test comes first: a control that cannot be used never looks pressed.
Color StateTint(const UiControl* control) {
    if (!control) return Color::White();
    if (!control->IsInteractable()) return style::kDisabledTint;
    return control->isPressed() ? style::kPressedTint : Color::White();
}

// Scales the alpha rather than replacing it: a shadow of alpha 0.5 under text of alpha 0.5 comes
// out at 0.25.
Color WithAlpha(Color c, float alpha) {
    c.a *= alpha;
    return c;
}

// The largest centred rectangle of this aspect (width over height) that fits. In a 200 by 100
// rectangle, aspect 1 gives 100 by 100 and aspect 4 gives 200 by 50. A height or aspect of zero or
// less returns the rectangle as it is, since both are divided by.
Rect FitAspect(const Rect& rect, float aspect) {
    glm::vec2 size = rect.size();
    if (size.y <= 0.0f || aspect <= 0.0f) return rect;
    if (size.x / size.y > aspect) {
        size.x = size.y * aspect;
    } else {
        size.y = size.x / aspect;
    }
    const glm::vec2 c = rect.center();
    return {c - size * 0.5f, c + size * 0.5f};
}

// Moves all four edges inwards; negative amounts grow the rectangle, as the focus ring does.
// Nothing stops an inset of more than half the size from putting min past max.
Rect Inset(const Rect& rect, float dx, float dy) {
    return {rect.min + glm::vec2(dx, dy), rect.max - glm::vec2(dx, dy)};
}

// Null gives false, because dynamic_cast of a null pointer is null. Pushed relies on that to test
// this before it calls isPressed.
bool IsPushButton(const UiControl* control) {
    return dynamic_cast<const Button*>(control) || dynamic_cast<const HoldButton*>(control);
}

// A button held down sinks a little into the screen, so a thumb on a pedal sees it take.
Rect Pushed(const Rect& rect, const UiControl* control) {
    if (!IsPushButton(control) || !control->isPressed()) return rect;
    // The inset is taken from both sides, so the button shrinks by twice kPushedInset and keeps
    // its centre and proportions.
    return Inset(rect, rect.width() * style::kPushedInset, rect.height() * style::kPushedInset);
}

// Lives for one PaintWidgets call: it holds references to the draw list and font, and pointers to
// the open dropdowns, so it must not outlast them.
class Painter {
  public:
    Painter(ImDrawList& dl, const ImFont& font, float screenHeight)
        : dl_(dl), font_(font), screenHeight_(screenHeight) {}

    void Paint(const WidgetTree& tree) {
        for (const Widget& w : tree.widgets()) PaintWidget(w);
        // Runs after the whole walk, because PaintDropdown fills openLists_ during it. The list is
        // not emptied here, so a second Paint on the same Painter would draw these lists again.
        for (const auto& [dropdown, widget] : openLists_) PaintOpenList(*dropdown, widget);
    }

  private:
    // The one place where y is turned over: on a 720 pixel high screen, y 700 becomes 20. That is
    // why the top-left corner below pairs min.x with max.y.
    ImVec2 P(glm::vec2 p) const { return {p.x, screenHeight_ - p.y}; }
    ImVec2 TopLeft(const Rect& r) const { return P({r.min.x, r.max.y}); }
    ImVec2 BottomRight(const Rect& r) const { return P({r.max.x, r.min.y}); }
    ShapeFrame FrameOf(const Rect& r, float clockwiseDegrees = 0.0f) const {
        return ShapeFrame(P(r.center()), {r.width() * 0.5f, r.height() * 0.5f}, clockwiseDegrees);
    }
    void Box(const Rect& r, Color c, float radius) {
        dl_.AddRectFilled(TopLeft(r), BottomRight(r), ToImColor(c), radius);
    }
    void Outline(const Rect& r, Color c, float radius, float width) {
        dl_.AddRect(TopLeft(r), BottomRight(r), ToImColor(c), radius, 0, width);
    }

    void PaintWidget(const Widget& w) {
        const GameObject& o = *w.object;
        const Color tint = StateTint(w.control);
        // Set by a panel or an image. Push buttons, dropdowns and steering wheels then skip their
        // default look, while toggles, sliders and joysticks are drawn either way.
        bool hasBackground = false;
        if (const Panel* panel = Enabled<Panel>(o)) {
            Box(w.rect, Multiply(panel->color, tint), panel->cornerRadius * w.scale);
            hasBackground = true;
        }
        if (const UiImage* image = Enabled<UiImage>(o)) {
            PaintImage(*image, w, tint);
            hasBackground = true;
        }
        if (w.control) PaintControl(*w.control, w, tint, hasBackground);
        if (w.control && w.control->focused()) {
            const float gap = 4.0f * w.scale;
            Outline(Inset(w.rect, -gap, -gap), style::kFocusRing,
                    (style::kCornerRadius + gap) * w.scale, 3.0f * w.scale);
        }
        // Drawn last so that the label lies over the control's look. It takes neither the state
        // tint nor the pushed-in rectangle, so the text keeps its colour and place while a button
        // is held.
        if (const Text* text = Enabled<Text>(o)) {
            PaintText(text->text, static_cast<float>(text->fontSize) * w.scale, text->color,
                      text->alignment, w.rect);
        }
    }

    void PaintImage(const UiImage& image, const Widget& w, Color tint) {
        const Color color = Multiply(image.color, tint);
        const Rect pushed = Pushed(w.rect, w.control);
        // The aspect is fitted after the push, so a pressed picture shrinks without being
        // distorted.
        const Rect box =
            image.preserveAspect && image.sprite ? FitAspect(pushed, image.look().aspect) : pushed;
        // Looked up without the enabled test, so a wheel that is switched off still shows its
        // picture at its current angle.
        const SteeringWheel* wheel = w.object->GetComponent<SteeringWheel>();
        const float fill = image.clampedFill();
        if (fill <= 0.0f) return;
        // A partial fill cuts the picture instead of squeezing it: at 0.25, a box 200 pixels wide
        // shows its leftmost 50 pixels. The clip also stays within any clip already in force.
        // Nothing may return between the push and the pop, or the clip would carry over to
        // whatever is drawn next.
        const bool clipped = fill < 1.0f;
        if (clipped) {
            Rect shown = box;
            shown.max.x = box.min.x + box.width() * fill;
            dl_.PushClipRect(TopLeft(shown), BottomRight(shown), true);
        }
        if (image.sprite) {
            PaintSpriteShape(dl_, FrameOf(box, wheel ? wheel->angle() : 0.0f), image.look(), color);
        } else {
            Box(box, color, 0.0f);
        }
        if (clipped) dl_.PopClipRect();
    }

    // The first matching type wins, and a control of any other type draws nothing here. A push
    // button with a background still stops at the first branch; it was already drawn by its panel
    // or image.
    void PaintControl(const UiControl& control, const Widget& w, Color tint, bool hasBackground) {
        const float radius = style::kCornerRadius * w.scale;
        if (IsPushButton(&control)) {
            if (!hasBackground)
                Box(Pushed(w.rect, &control), Multiply(style::kAccent, tint), radius);
        } else if (const auto* toggle = dynamic_cast<const Toggle*>(&control)) {
            PaintToggle(*toggle, w, tint);
        } else if (const auto* slider = dynamic_cast<const Slider*>(&control)) {
            PaintSlider(*slider, w, tint);
        } else if (const auto* dropdown = dynamic_cast<const Dropdown*>(&control)) {
            PaintDropdown(*dropdown, w, tint, hasBackground);
        } else if (const auto* stick = dynamic_cast<const Joystick*>(&control)) {
            PaintJoystick(*stick, w, tint);
        } else if (const auto* wheel = dynamic_cast<const SteeringWheel*>(&control)) {
            // With an image of its own, the wheel has already been drawn at its angle by
            // PaintImage.
            if (!hasBackground) {
                SpriteLook look{SpriteShape::Wheel, style::kWheel};
                PaintSpriteShape(dl_, FrameOf(w.rect, wheel->angle()), look, tint);
            }
        }
    }

    // A check box at the left end; the label is a Text beside it.
    void PaintToggle(const Toggle& toggle, const Widget& w, Color tint) {
        // In a 200 by 40 widget the box is 32 pixels wide and starts 4 pixels in from the left and
        // bottom edges.
        const float side = std::min(w.rect.width(), w.rect.height()) * 0.8f;
        const float gap = (w.rect.height() - side) * 0.5f;
        const Rect box{{w.rect.min.x + gap, w.rect.min.y + gap},
                       {w.rect.min.x + gap + side, w.rect.min.y + gap + side}};
        const float radius = side * 0.22f;
        if (toggle.isOn) {
            Box(box, Multiply(style::kAccent, tint), radius);
            const ShapeFrame f = FrameOf(box);
            const ImVec2 check[3] = {f.At(-0.5f, 0.0f), f.At(-0.12f, -0.4f), f.At(0.52f, 0.38f)};
            dl_.AddPolyline(check, 3, ToImColor(Multiply(Color::White(), tint)), 0, side * 0.13f);
        } else {
            Box(box, Multiply(style::kSurface, tint), radius);
            Outline(box, Multiply(style::kSurfaceLine, tint), radius, std::max(1.5f, side * 0.06f));
        }
    }

    void PaintSlider(const Slider& slider, const Widget& w, Color tint) {
        const bool horizontal = slider.isHorizontal();
        const bool reversed = slider.direction == SliderDirection::RightToLeft ||
                              slider.direction == SliderDirection::TopToBottom;
        const float cross = horizontal ? w.rect.height() : w.rect.width();
        const float thickness = std::max(4.0f, cross * 0.28f);
        const glm::vec2 c = w.rect.center();
        const Rect track = horizontal ? Rect{{w.rect.min.x, c.y - thickness * 0.5f},
                                             {w.rect.max.x, c.y + thickness * 0.5f}}
                                      : Rect{{c.x - thickness * 0.5f, w.rect.min.y},
                                             {c.x + thickness * 0.5f, w.rect.max.y}};
        Box(track, Multiply(style::kTrack, tint), thickness * 0.5f);
        float t = slider.normalizedValue();
        // Position is measured from the left or bottom, so reversed directions mirror it, and the
        // fill then runs from the handle to the far end. A right-to-left slider at 0.25 on a track
        // from x 100 to 300 gets t 0.75, its handle at 250 and its fill from 250 to 300.
        if (reversed) t = 1.0f - t;
        glm::vec2 handle = c;
        Rect fill = track;
        if (horizontal) {
            handle.x = w.rect.min.x + w.rect.width() * t;
            if (reversed)
                fill.min.x = handle.x;
            else
                fill.max.x = handle.x;
        } else {
            handle.y = w.rect.min.y + w.rect.height() * t;
            if (reversed)
                fill.min.y = handle.y;
            else
                fill.max.y = handle.y;
        }
        Box(fill, Multiply(style::kAccent, tint), thickness * 0.5f);
        // Reads the plain field, not IsInteractable: a slider unusable for another reason keeps
        // its handle, in the disabled tint.
        if (!slider.interactable) return;  // a read-only bar shows no handle
        const float r = cross * 0.45f;
        dl_.AddCircleFilled(P(handle), r, ToImColor(Multiply(style::kSurface, tint)));
        dl_.AddCircle(P(handle), r, ToImColor(Multiply(style::kSurfaceLine, tint)), 0,
                      std::max(1.5f, r * 0.1f));
    }

    void PaintDropdown(const Dropdown& dropdown, const Widget& w, Color tint, bool hasBackground) {
        const float radius = style::kCornerRadius * w.scale;
        if (!hasBackground) {
            Box(w.rect, Multiply(style::kSurface, tint), radius);
            Outline(w.rect, Multiply(style::kSurfaceLine, tint), radius,
                    std::max(1.5f, w.scale * 2));
        }
        const float h = w.rect.height();
        const float size = h * 0.5f;
        // Leaves room for the arrow: at height 40 the caption starts 12 pixels in from the left
        // and ends 36 before the right edge, while the arrow spans 32 to 16 before it. A caption
        // too long for that wraps onto more lines; it is not clipped.
        Rect caption = Inset(w.rect, h * 0.3f, 0.0f);
        caption.max.x -= h * 0.6f;
        PaintText(dropdown.captionText(), size, Multiply(style::kInk, tint), TextAnchor::MiddleLeft,
                  caption);
        const ShapeFrame chevron = FrameOf(Rect{{w.rect.max.x - h * 0.8f, w.rect.min.y + h * 0.3f},
                                                {w.rect.max.x - h * 0.4f, w.rect.max.y - h * 0.3f}},
                                           dropdown.expanded() ? 180.0f : 0.0f);
        const ImVec2 v[3] = {chevron.At(-0.8f, 0.35f), chevron.At(0.0f, -0.4f),
                             chevron.At(0.8f, 0.35f)};
        dl_.AddPolyline(v, 3, ToImColor(Multiply(style::kInk, tint)), 0, std::max(2.0f, h * 0.06f));
        // The widget is copied with its rectangle and scale, which place the list once the walk is
        // over.
        if (dropdown.expanded()) openLists_.emplace_back(&dropdown, w);
    }

    void PaintOpenList(const Dropdown& dropdown, const Widget& w) {
        const int count = static_cast<int>(dropdown.options.size());
        // Without this an empty list would ask for the rectangle of option -1.
        if (count == 0) return;
        const Rect first = dropdown.OptionRect(0, w.rect, screenHeight_);
        const Rect last = dropdown.OptionRect(count - 1, w.rect, screenHeight_);
        // Spans from the first option's top to the last one's bottom, which relies on OptionRect
        // placing later options lower.
        const Rect list{{first.min.x, last.min.y}, {first.max.x, first.max.y}};
        const float radius = style::kCornerRadius * w.scale;
        const float lift = 4.0f * w.scale;
        Box({list.min - glm::vec2(0, lift), list.max - glm::vec2(0, lift)}, style::kShadow, radius);
        Box(list, style::kSurface, radius);
        for (int i = 0; i < count; ++i) {
            const Rect row = dropdown.OptionRect(i, w.rect, screenHeight_);
            // The value is compared, not used as an index, so one outside the options just
            // highlights no row.
            const bool chosen = i == dropdown.value;
            if (chosen) Box(Inset(row, 4 * w.scale, 3 * w.scale), style::kAccent, radius * 0.7f);
            PaintText(dropdown.options[static_cast<size_t>(i)], row.height() * 0.5f,
                      chosen ? Color::White() : style::kInk, TextAnchor::MiddleLeft,
                      Inset(row, row.height() * 0.3f, 0.0f));
        }
    }

    void PaintJoystick(const Joystick& stick, const Widget& w, Color tint) {
        const float r = 0.5f * std::min(w.rect.width(), w.rect.height());
        const ImVec2 centre = P(w.rect.center());
        dl_.AddCircleFilled(centre, r, ToImColor(Multiply(style::kStickBase, tint)));
        dl_.AddCircle(centre, r, ToImColor(Multiply(style::kStickRim, tint)), 0,
                      std::max(2.0f, r * 0.04f));
        // Worked out with y up, before P flips it. With radius 100 and handleRange 0.5, an offset
        // of (1, 0) puts the knob 50 pixels right of the centre.
        const glm::vec2 knob = w.rect.center() + stick.handleOffset() * r * stick.handleRange;
        dl_.AddCircleFilled(P(knob), r * 0.4f, ToImColor(Multiply(style::kStickKnob, tint)));
    }

    // Wrapped at the rectangle's width, each line aligned on its own; light text gets a
    // soft shadow so it stays readable over a bright sky.
    void PaintText(const std::string& text, float size, Color color, TextAnchor alignment,
                   const Rect& rect) {
        if (text.empty() || size <= 0.0f || color.a <= 0.0f) return;
        const std::vector<TextLine> lines = WrapText(font_, text, size, rect.width());
        // ImGui's y grows downwards.
        float y = screenHeight_ - BlockTop(lines.size(), size, alignment, rect);
        // Perceived brightness, weighing green most: white gives 1.0 and yellow 0.89, so both get
        // the shadow, while pure green at 0.59 does not.
        const float luma = 0.3f * color.r + 0.59f * color.g + 0.11f * color.b;
        const ImU32 ink = ToImColor(color);
        // Follows the text's alpha, so a label that fades out takes its shadow with it.
        const ImU32 shadow = ToImColor(WithAlpha(style::kShadow, color.a));
        const float drop = std::max(1.0f, size * 0.05f);
        for (const TextLine& line : lines) {
            const float x = LineLeft(line.width, alignment, rect);
            const char* from = line.text.data();
            const char* to = from + line.text.size();
            // The shadow goes down before the ink, or it would cover the letters. Both calls pass
            // the line's start and end, since a line is a view with no terminator of its own.
            if (luma > 0.6f) dl_.AddText(&font_, size, {x, y + drop}, shadow, from, to);
            dl_.AddText(&font_, size, {x, y}, ink, from, to);
            y += size;
        }
    }

    ImDrawList& dl_;
    const ImFont& font_;
    float screenHeight_;
    // Filled by PaintDropdown during the walk and read by Paint afterwards, in the same order, so
    // a later dropdown's list covers an earlier one's.
    std::vector<std::pair<const Dropdown*, Widget>> openLists_;
};

}  // namespace

// The flip uses the tree's own screen height, the one its rectangles belong to; another height
// would shift the whole picture up or down.
void PaintWidgets(const WidgetTree& tree, ImDrawList& drawList, const ImFont& font) {
    Painter(drawList, font, tree.screenHeight()).Paint(tree);
}

}  // namespace gw
