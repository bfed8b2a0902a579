/*
 * Packs the component's registered fields into bloom settings, raising negative values to zero.
 */
#include "platform/render/bloom_effect.h"

#include <algorithm>

#include "platform/core/registry.h"

namespace gw {

BloomSettings BloomEffect::settings() const {
    // Always enabled, because Camera::BuildView asks only an enabled component.
    return {.enabled = true,
            .threshold = std::max(threshold, 0.0f),
            .intensity = std::max(intensity, 0.0f)};
}

GW_REGISTER_COMPONENT(BloomEffect) {
    t.field("threshold", &BloomEffect::threshold).field("intensity", &BloomEffect::intensity);
}

}  // namespace gw
