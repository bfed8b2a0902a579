/*
 * Turns a window size into pixels per canvas unit, and keeps one shared list that canvases join
 * when enabled and leave when disabled.
 */
#include "platform/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/core/registry.h"

namespace gw {

float Canvas::ScaleFor(int screenWidth, int screenHeight) const {
    if (uiScaleMode == CanvasScaleMode::ConstantPixelSize) {
        return scaleFactor > 0.0f ? scaleFactor : 1.0f;
    }
    // Guards keep the scale finite for a minimised window or a zero reference size.
    const float w = static_cast<float>(std::max(screenWidth, 1));
    const float h = static_cast<float>(std::max(screenHeight, 1));
    const float refW = std::max(referenceResolution.x, 1.0f);
    const float refH = std::max(referenceResolution.y, 1.0f);
    // A 1920 by 720 window against 1280 by 720 gives min(1.5, 1) = 1: spare width, nothing cut
    // off.
    if (screenMatchMode == ScreenMatchMode::Expand) return std::min(w / refW, h / refH);
    const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    // At match 0.5, a 2560 by 720 window against 1280 by 720 blends the logs 1 and 0 into 0.5, a
    // scale of about 1.41.
    const float logScale = std::log2(w / refW) * (1.0f - match) + std::log2(h / refH) * match;
    return std::exp2(logScale);
}

namespace {
std::vector<Canvas*>& EnabledCanvases() {
    static std::vector<Canvas*> canvases;
    return canvases;
}
}  // namespace

void Canvas::Awake() {
    static long next = 0;
    creationOrder_ = ++next;
}

void Canvas::OnEnable() {
    EnabledCanvases().push_back(this);
}

void Canvas::OnDisable() {
    std::erase(EnabledCanvases(), this);
}

// The live list, not a copy: enabling or disabling a canvas while walking it invalidates the
// iterators.
const std::vector<Canvas*>& Canvas::Enabled() {
    return EnabledCanvases();
}

GW_REGISTER_COMPONENT(Canvas) {
    t.field("uiScaleMode", &Canvas::uiScaleMode)
        .field("scaleFactor", &Canvas::scaleFactor)
        .field("referenceResolution", &Canvas::referenceResolution)
        .field("screenMatchMode", &Canvas::screenMatchMode)
        .field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
        .field("sortingOrder", &Canvas::sortingOrder);
}

}  // namespace gw
