#pragma once
// Draws a rope as a thin cylinder stretched between two points that move apart and together:
// the crane's hoist rope from the boom's tip down to its hook. After every per-frame step
// (and after physics has swung the hook) the object stands midway, along the line, its
// height the distance. The object's parent must carry no scale of its own.

#include "platform/core/component.h"

namespace gw {

class RopeLine : public Component {
  public:
    Handle<Transform> top, bottom;
    float thickness = 0.05f;  // metres across

    void LateUpdate() override;
};

}  // namespace gw
