/*
 * Remembers where the object woke, then on each LateUpdate lays the strip between that point and
 * the current position: centred halfway, turned along the slide and scaled to its horizontal
 * length.
 */
#include "platform/physics/skid_trail.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "platform/core/registry.h"

namespace gw {

void SkidTrail::Awake() {
    start_ = transform().position();
}

void SkidTrail::LateUpdate() {
    Transform* shown = strip.get();
    if (!shown) return;
    const glm::vec3 end = transform().position();
    glm::vec3 along = end - start_;
    // Height is dropped from direction and length only; the middle keeps the mean height, so a
    // slope does not tilt the strip.
    along.y = 0;
    const float length = glm::length(along);
    // Until the mark has moved its strip keeps the direction the mark was laid in.
    if (length > 1e-3f) {
        const glm::vec3 middle = (start_ + end) * 0.5f;
        shown->SetPosition(middle);
        shown->LookAt(middle + along);
    }
    glm::vec3 scale = shown->localScale();
    scale.z = std::max(length, minLength);
    shown->SetLocalScale(scale);
}

GW_REGISTER_COMPONENT(SkidTrail) {
    t.field("strip", &SkidTrail::strip).field("minLength", &SkidTrail::minLength);
}

}  // namespace gw
