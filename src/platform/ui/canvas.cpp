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
    const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    const float logScale = std::log2(w / refW) * (1.0f - match) + std::log2(h / refH) * match;
    return std::exp2(logScale);
}

GW_REGISTER_COMPONENT(Canvas) {
    t.field("uiScaleMode", &Canvas::uiScaleMode)
        .field("scaleFactor", &Canvas::scaleFactor)
        .field("referenceResolution", &Canvas::referenceResolution)
        .field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
        .field("sortingOrder", &Canvas::sortingOrder);
}

}  // namespace gw
