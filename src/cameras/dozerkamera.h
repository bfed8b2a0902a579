#pragma once
// The dozer's view: when the level is created it writes the dozer's height, pitch and
// distance once to the follow camera the scene names in `vinc`; nothing after.

#include "platform/core/component.h"
#include "platform/render/follow_camera.h"

namespace gw {

class dozerkamera : public Component {
  public:
    Handle<FollowCamera> vinc;

    void Start() override;
};

}  // namespace gw
