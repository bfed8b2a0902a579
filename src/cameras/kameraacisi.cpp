/*
 * Start finds the follow camera; setvolume only stores a number, which Update copies to that
 * camera every frame.
 */
#include "cameras/kameraacisi.h"

#include "cameras/scene_follow_camera.h"
#include "platform/core/engine.h"
#include "platform/core/registry.h"

namespace gw {

void kameraacisi::Start() {
    kamera = FindSceneFollowCamera(engine());
}

void kameraacisi::Update() {
    // If the crane's preset wrote 18 to this same camera, the default deger turns it into 12.72.
    if (kamera) kamera->distance = deger;
}

GW_REGISTER_COMPONENT(kameraacisi) {
    t.field("kamera", &kameraacisi::kamera)
        .field("deger", &kameraacisi::deger)
        .field("yuksek", &kameraacisi::yuksek);
    t.op("setvolume", &kameraacisi::setvolume).op("setyukske", &kameraacisi::setyukske);
}

}  // namespace gw
