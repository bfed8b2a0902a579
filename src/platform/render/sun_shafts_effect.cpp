/*
 * Turns the component's fields into settings, raising a negative intensity to 0 and holding the
 * length within 0 to 1, and registers both by name.
 */
#include "platform/render/sun_shafts_effect.h"

#include <algorithm>

#include "platform/core/registry.h"

namespace gw {

SunShaftSettings SunShaftsEffect::settings() const {
    return {.enabled = true,
            .intensity = std::max(intensity, 0.0f),
            .length = std::clamp(length, 0.0f, 1.0f)};
}

GW_REGISTER_COMPONENT(SunShaftsEffect) {
    t.field("intensity", &SunShaftsEffect::intensity).field("length", &SunShaftsEffect::length);
}

}  // namespace gw
