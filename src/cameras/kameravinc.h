#pragma once
// The crane's view: when the level is created it finds the scene's follow camera, keeps it in
// `vinc` and writes the crane's height, pitch and distance once; nothing after.

#include "platform/core/component.h"
#include "platform/render/follow_camera.h"

namespace gw {

class kameravinc : public Component {
  public:
    Handle<FollowCamera> vinc;

    void Start() override;
};

}  // namespace gw
