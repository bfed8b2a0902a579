#pragma once
// The follow camera's distance slider: from the level's first frame on, every frame puts the
// scene's follow camera `deger` world units behind the machine, so the pause panel's
// DISTANCE slider (`setvolume`) wins over any other writer of the distance. `yuksek` is
// kept for scenes that set it; the height has its own slider (kamerayuksek).

#include "platform/core/component.h"
#include "platform/render/follow_camera.h"

namespace gw {

class kameraacisi : public Component {
  public:
    Handle<FollowCamera> kamera;  // found when the level is created
    float deger = 12.72f;
    float yuksek = 6.38f;

    void setvolume(float vol) { deger = vol; }
    void setyukske(float vols) { yuksek = vols; }

    void Start() override;
    void Update() override;
};

}  // namespace gw
