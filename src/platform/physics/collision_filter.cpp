/*
 * Decides which broadphase pairs may go on to contact testing, and maps a Bullet child index to a
 * collider id and a world point to a velocity. Group masks sort pairs first; the owners behind the
 * user pointers then part colliders of one body.
 */
#include "platform/physics/collision_filter.h"

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>

#include <glm/geometric.hpp>

namespace gw {

int CollisionMaskFor(int group) {
    constexpr int kEverything =
        kStaticGroup | kDynamicGroup | kKinematicGroup | kStaticTriggerGroup | kMovingTriggerGroup;
    switch (group) {
        case kStaticGroup:
            return kDynamicGroup | kMovingTriggerGroup;
        case kKinematicGroup:
            return kDynamicGroup | kStaticTriggerGroup | kMovingTriggerGroup;
        // Both masks must agree for a pair, so leaving out statics here has to match the static
        // case above.
        case kStaticTriggerGroup:
            return kDynamicGroup | kKinematicGroup | kMovingTriggerGroup;
        default:
            return kEverything;
    }
}

PhysicsId CollisionOwner::ColliderAt(int childIndex) const {
    if (colliders.size() == 1) return colliders.front();
    if (childIndex < 0 || childIndex >= static_cast<int>(colliders.size())) return kNoPhysicsId;
    return colliders[childIndex];
}

glm::vec3 CollisionOwner::VelocityAt(glm::vec3 point) const {
    // Spin (0, 2, 0) at a point 3 along x from the centre adds (0, 0, -6).
    return linearVelocity + glm::cross(angularVelocity, point - centerOfMass);
}

bool CollisionFilter::needBroadphaseCollision(btBroadphaseProxy* proxy0,
                                              btBroadphaseProxy* proxy1) const {
    if (!(proxy0->m_collisionFilterGroup & proxy1->m_collisionFilterMask) ||
        !(proxy1->m_collisionFilterGroup & proxy0->m_collisionFilterMask)) {
        return false;
    }
    const CollisionOwner* owner0 = OwnerOf(static_cast<btCollisionObject*>(proxy0->m_clientObject));
    const CollisionOwner* owner1 = OwnerOf(static_cast<btCollisionObject*>(proxy1->m_clientObject));
    // Two bodiless owners share kNoPhysicsId, which must not count as one body.
    return !owner0 || !owner1 || owner0->body == kNoPhysicsId || owner0->body != owner1->body;
}

}  // namespace gw
