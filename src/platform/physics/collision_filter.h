#pragma once
// Who may touch whom. Every collision object carries a CollisionOwner (its user pointer) that
// maps it, and each child of a body's compound, back to the caller's ids.
//
// Pairs follow what a game expects of rigid bodies: static and kinematic things never pair
// with each other (nothing moves them), triggers pair with anything that moves, and the
// colliders of one body never pair with each other.

#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>
#include <BulletCollision/CollisionDispatch/btCollisionObject.h>

#include <vector>

#include "platform/physics/physics_types.h"

namespace gw {

enum CollisionGroup : int {
    kStaticGroup = 1 << 0,
    kDynamicGroup = 1 << 1,
    kKinematicGroup = 1 << 2,
    kStaticTriggerGroup = 1 << 3,
    kMovingTriggerGroup = 1 << 4,  // a trigger carried by a body
};

// What wheel rays stand on: never a trigger.
inline constexpr int kSolidGroups = kStaticGroup | kDynamicGroup | kKinematicGroup;

// The groups a member of `group` pairs with; symmetric by construction.
int CollisionMaskFor(int group);

struct CollisionOwner {
    PhysicsId body = kNoPhysicsId;  // the carrying body; none for static colliders
    bool trigger = false;
    std::vector<PhysicsId> colliders;  // one per compound child, or the object's one collider
    // A body's motion as the step began, before contacts stopped it, which is what an
    // impact is measured with. Zero for static things.
    glm::vec3 linearVelocity{0.0f};
    glm::vec3 angularVelocity{0.0f};
    glm::vec3 centerOfMass{0.0f};  // in the world
    // Asleep (or standing, which never wakes) through the whole of the last step. Bullet
    // leaves a pair of such objects out of a step, so their contacts stay as they were.
    bool restedLastStep = false;

    glm::vec3 VelocityAt(glm::vec3 point) const;

    // The collider of a compound child index as Bullet reports it (-1 for a plain shape).
    PhysicsId ColliderAt(int childIndex) const;
};

inline const CollisionOwner* OwnerOf(const btCollisionObject* object) {
    return object ? static_cast<const CollisionOwner*>(object->getUserPointer()) : nullptr;
}

// Applies the group masks and keeps a body's own colliders apart.
class CollisionFilter : public btOverlapFilterCallback {
  public:
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0,
                                 btBroadphaseProxy* proxy1) const override;
};

}  // namespace gw
