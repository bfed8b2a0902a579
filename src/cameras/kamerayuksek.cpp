/*
 * Start looks up the follow camera, and Update copies degerli into its height every frame.
 */
#include "cameras/kamerayuksek.h"

#include "cameras/scene_follow_camera.h"
#include "platform/core/engine.h"
#include "platform/core/registry.h"

namespace gw {

void kamerayuksek::Start() {
    kamera = FindSceneFollowCamera(engine());
}

void kamerayuksek::Update() {
    // With no camera found, setvolume still stores its value but nothing moves.
    if (kamera) kamera->height = degerli;
}

GW_REGISTER_COMPONENT(kamerayuksek) {
    t.field("kamera", &kamerayuksek::kamera).field("degerli", &kamerayuksek::degerli);
    t.op("setvolume", &kamerayuksek::setvolume);
}

}  // namespace gw
