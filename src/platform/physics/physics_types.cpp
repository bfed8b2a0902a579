/*
 * Builds the other collider's view of a collision on a copy, so the original event keeps its
 * sides.
 */
#include "platform/physics/physics_types.h"

namespace gw {

CollisionEvent CollisionEvent::Mirrored() const {
    CollisionEvent mirrored = *this;
    std::swap(mirrored.collider, mirrored.other);
    for (ContactPoint& point : mirrored.points) point.normal = -point.normal;
    mirrored.relativeVelocity = -relativeVelocity;
    return mirrored;
}

}  // namespace gw
