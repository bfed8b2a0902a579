/*
 * Holds two process-wide values behind free functions: a quality object built on first use, and a
 * pixel light count that starts at Lighting's default and is not tied to the level.
 */
#include "platform/render/quality_level.h"

#include <algorithm>

#include "platform/render/lighting.h"

namespace gw {
namespace {
int gPixelLightCount = Lighting{}.pixelLightCount;
}  // namespace

QualitySettings& ProcessQuality() {
    static QualitySettings quality;
    return quality;
}

int QualityLevel() {
    return ProcessQuality().level();
}

void SetQualityLevel(int level, bool applyExpensiveChanges) {
    ProcessQuality().SetLevel(level, applyExpensiveChanges);
}

int PixelLightCount() {
    return gPixelLightCount;
}

void SetPixelLightCount(int count) {
    // A negative count becomes 0.
    gPixelLightCount = std::max(count, 0);
}

}  // namespace gw
