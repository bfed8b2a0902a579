#pragma once
// The root of a screen of widgets. Every object below a canvas that carries a UIRect is a
// widget; the canvas covers the whole window and scales its widgets' sizes and offsets, so
// one layout written for the reference resolution fits any window size and aspect.
// A canvas below another canvas is part of the outer one; a UIRect on the canvas's own
// object is not used (the canvas is always the whole window).

#include <array>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/core/component.h"
#include "platform/core/field_traits.h"

namespace gw {

enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize };
// How a scaled canvas meets a screen of another shape: blend the width and height scales, or
// expand the canvas so the whole reference layout is on screen whatever the shape.
enum class ScreenMatchMode { MatchWidthOrHeight, Expand };

template <>
struct EnumTable<CanvasScaleMode> {
    static constexpr std::array entries{
        std::pair{"ConstantPixelSize", CanvasScaleMode::ConstantPixelSize},
        std::pair{"ScaleWithScreenSize", CanvasScaleMode::ScaleWithScreenSize}};
};

template <>
struct EnumTable<ScreenMatchMode> {
    static constexpr std::array entries{
        std::pair{"MatchWidthOrHeight", ScreenMatchMode::MatchWidthOrHeight},
        std::pair{"Expand", ScreenMatchMode::Expand}};
};

class Canvas : public Component {
  public:
    CanvasScaleMode uiScaleMode = CanvasScaleMode::ScaleWithScreenSize;
    // ConstantPixelSize: canvas units per pixel.
    float scaleFactor = 1.0f;
    // ScaleWithScreenSize: the window size the layout was written for, and how far the
    // scale follows the width (0) or the height (1); in between the two are blended in
    // log space, so doubling both sides doubles the scale at any weight.
    glm::vec2 referenceResolution{1280.0f, 720.0f};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 0.5f;
    // Canvases with a higher order draw above and take touches first.
    int sortingOrder = 0;

    // Pixels per canvas unit in a window of this size.
    float ScaleFor(int screenWidth, int screenHeight) const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    // The enabled canvases of active objects, in creation order: the UI walks only these
    // instead of the whole scene every frame.
    static const std::vector<Canvas*>& Enabled();
    long creationOrder() const { return creationOrder_; }

  private:
    long creationOrder_ = 0;
};

}  // namespace gw
