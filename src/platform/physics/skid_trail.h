#pragma once
// The drawing side of a skid mark: the mark is laid at one place and then dragged along with
// its wheel, and this stretches the mark's strip (a child one unit long along its Z, drawn
// by a renderer) from where the mark was laid to where it is now, lying flat, so the ground
// shows the whole slide.

#include <glm/vec3.hpp>

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace gw {

class Transform;

class SkidTrail : public Component {
  public:
    Handle<Transform> strip;
    float minLength = 0.3f;  // metres: a mark that has not moved yet still shows

    void Awake() override;
    void LateUpdate() override;

  private:
    glm::vec3 start_{0};
};

}  // namespace gw
