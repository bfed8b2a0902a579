/*
 * Start looks up the scene's follow camera and gives it one constant preset.
 */
#include "cameras/kameravinc.h"

#include "cameras/follow_preset.h"
#include "cameras/scene_follow_camera.h"
#include "platform/core/engine.h"
#include "platform/core/registry.h"

namespace gw {
namespace {

constexpr FollowPreset kCraneView{7.0f, 12.2f, 18.0f};

}  // namespace

void kameravinc::Start() {
    // Replaces whatever the scene put in vinc, and must precede the preset, which is written
    // through it.
    vinc = FindSceneFollowCamera(engine());
    ApplyFollowPreset(vinc.get(), kCraneView);
}

GW_REGISTER_COMPONENT(kameravinc) {
    t.field("vinc", &kameravinc::vinc);
}

}  // namespace gw
