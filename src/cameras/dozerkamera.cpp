/*
 * Start passes one constant preset to the shared writer, which leaves everything untouched when
 * the scene linked no camera.
 */
#include "cameras/dozerkamera.h"

#include "cameras/follow_preset.h"
#include "platform/core/registry.h"

namespace gw {
namespace {

constexpr FollowPreset kDozerView{3.94f, 15.4f, 10.35f};

}  // namespace

void dozerkamera::Start() {
    ApplyFollowPreset(vinc.get(), kDozerView);
}

GW_REGISTER_COMPONENT(dozerkamera) {
    t.field("vinc", &dozerkamera::vinc);
}

}  // namespace gw
