#pragma once
// The pallet carrier's view: when the level is created it writes the pallet carrier's height, pitch
// and distance once to the follow camera the scene names in `vinc`; nothing after.

#include "platform/core/component.h"
#include "platform/render/follow_camera.h"

namespace gw {

class paletcamera : public Component {
  public:
    Handle<FollowCamera> vinc;

    void Start() override;
};

}  // namespace gw
