#pragma once
// The follow camera's height slider: from the level's first frame on, every frame puts the
// scene's follow camera `degerli` world units above the machine, so the pause panel's
// HEIGHT slider (`setvolume`) wins over any other writer of the height.

#include "platform/core/component.h"
#include "platform/render/follow_camera.h"

namespace gw {

class kamerayuksek : public Component {
  public:
    Handle<FollowCamera> kamera;  // found when the level is created
    float degerli = 6.38f;

    void setvolume(float vol) { degerli = vol; }

    void Start() override;
    void Update() override;
};

}  // namespace gw
