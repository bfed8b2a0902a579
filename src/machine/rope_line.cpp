/*
 * Places, turns and scales its own object from the world positions of two end points, leaving it
 * as it was when either is missing.
 */
#include "machine/rope_line.h"

#include <glm/geometric.hpp>
#include <glm/gtx/quaternion.hpp>

#include "platform/core/registry.h"

namespace gw {

void RopeLine::LateUpdate() {
    const Transform* from = top.get();
    const Transform* to = bottom.get();
    if (!from || !to) return;
    const glm::vec3 a = from->position();
    const glm::vec3 b = to->position();
    // When the ends nearly coincide there is no direction to normalise, so the rotation falls back
    // to identity instead of dividing by almost zero.
    const float length = glm::length(b - a);
    // A unit cylinder stands along its Y axis, one metre tall.
    const glm::quat along = length > 1e-4f ? glm::rotation(glm::vec3(0, 1, 0), (a - b) / length)
                                           : glm::quat(1, 0, 0, 0);
    transform().SetPositionAndRotation((a + b) * 0.5f, along);
    transform().SetLocalScale({thickness, length, thickness});
}

GW_REGISTER_COMPONENT(RopeLine) {
    t.field("top", &RopeLine::top)
        .field("bottom", &RopeLine::bottom)
        .field("thickness", &RopeLine::thickness);
}

}  // namespace gw
