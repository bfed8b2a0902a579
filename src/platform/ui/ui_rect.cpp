/*
 * Turns anchored rectangles into pixels. ScreenRect climbs to the outermost canvas, gathers the
 * UIRects on the way and applies Place from the top down, each result being the next one's parent.
 */
#include "platform/ui/ui_rect.h"

#include <vector>

#include <glm/common.hpp>

#include "platform/core/registry.h"
#include "platform/ui/canvas.h"

namespace gw {

Rect UIRect::Place(const Rect& parent, float scale) const {
    const glm::vec2 parentSize = parent.size();
    // Parent 1000 wide, anchors 0.25 and 0.75, sizeDelta -100, scale 2: 500 - 200 = 300.
    const glm::vec2 size = glm::max((anchorMax - anchorMin) * parentSize + sizeDelta * scale, 0.0f);
    const glm::vec2 pivotAt =
        parent.min + glm::mix(anchorMin, anchorMax, pivot) * parentSize + anchoredPosition * scale;
    Rect placed;
    // Continuing that example with pivot 0.5 and no offset, the pivot is at 500, so the widget
    // spans 350 to 650.
    placed.min = pivotAt - pivot * size;
    placed.max = placed.min + size;
    return placed;
}

Rect UIRect::ScreenRect(int screenWidth, int screenHeight) const {
    const Transform* canvasAt = nullptr;
    const Canvas* canvas = nullptr;
    // No stop at the first canvas: the outermost one sets the scale.
    for (const Transform* t = &transform(); t; t = t->parent()) {
        if (const auto* c = t->gameObject().GetComponent<Canvas>()) {
            canvas = c;
            canvasAt = t;
        }
    }
    // The canvas itself always covers the screen; only rectangles below it count.
    std::vector<const UIRect*> chain;
    for (const Transform* t = &transform(); t && t != canvasAt; t = t->parent()) {
        if (const auto* r = t->gameObject().GetComponent<UIRect>()) chain.push_back(r);
    }
    const float scale = canvas ? canvas->ScaleFor(screenWidth, screenHeight) : 1.0f;
    Rect rect{{0.0f, 0.0f}, {static_cast<float>(screenWidth), static_cast<float>(screenHeight)}};
    // The chain was gathered child first, so it is walked backwards.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) rect = (*it)->Place(rect, scale);
    return rect;
}

GW_REGISTER_COMPONENT(UIRect) {
    t.field("anchorMin", &UIRect::anchorMin)
        .field("anchorMax", &UIRect::anchorMax)
        .field("pivot", &UIRect::pivot)
        .field("anchoredPosition", &UIRect::anchoredPosition)
        .field("sizeDelta", &UIRect::sizeDelta);
}

}  // namespace gw
