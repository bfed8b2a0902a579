/*
 * Applies one fixed follow-camera preset on Start and registers `vinc`, so that a scene can name
 * the camera to drive.
 */
#include "cameras/paletcamera.h"

#include "cameras/follow_preset.h"
#include "platform/core/registry.h"

namespace gw {
namespace {

constexpr FollowPreset kPalletView{6.72f, 14.2f, 12.12f};

}  // namespace

void paletcamera::Start() {
    ApplyFollowPreset(vinc.get(), kPalletView);
}

GW_REGISTER_COMPONENT(paletcamera) {
    t.field("vinc", &paletcamera::vinc);
}

}  // namespace gw
