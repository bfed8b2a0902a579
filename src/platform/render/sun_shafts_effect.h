#pragma once
// Light shafts from the sun past the objects in front of it, on the camera of its object;
// the component's enabled flag turns the effect on and off.

#include "platform/core/component.h"
#include "platform/render/camera_view.h"

namespace gw {

class SunShaftsEffect : public Component {
  public:
    float intensity = SunShaftSettings{}.intensity;
    float length = SunShaftSettings{}.length;  // how far the rays reach, 0..1 of the screen

    SunShaftSettings settings() const;
};

}  // namespace gw
