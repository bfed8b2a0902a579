#pragma once
// What the world keeps for each joint (private to the physics module).

#include <BulletDynamics/ConstraintSolver/btTypedConstraint.h>

#include <memory>

#include "platform/physics/physics_world.h"

namespace gw {

struct PhysicsWorld::Joint {
    JointDesc desc;
    std::unique_ptr<btTypedConstraint> constraint;
    bool inWorld = false;  // in Bullet's world, so holding
    bool broken = false;

    bool Holds(PhysicsId body) const { return desc.body == body || desc.connectedBody == body; }
};

}  // namespace gw
