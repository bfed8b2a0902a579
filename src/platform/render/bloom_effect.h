#pragma once
// A soft glow around the brightest parts of the picture, on the camera of its object; the
// component's enabled flag turns the effect on and off.

#include "platform/core/component.h"
#include "platform/render/camera_view.h"

namespace gw {

class BloomEffect : public Component {
  public:
    float threshold = BloomSettings{}.threshold;  // linear brightness above which pixels glow
    float intensity = BloomSettings{}.intensity;

    BloomSettings settings() const;
};

}  // namespace gw
