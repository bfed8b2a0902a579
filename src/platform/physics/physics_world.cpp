/*
 * Advances the Bullet world by one fixed step and gathers what came of it. Step enters Bullet,
 * which calls back through PreTick into PreStep, where queued forces, the colliders' own objects
 * and the vehicles are dealt with before the bodies move. Once Bullet returns, Step collects
 * broken joints, wheel positions, contacts and the list of stirred bodies. These loops walk
 * bodyWalk_, bare pointers into bodies_, so ListBodies must run after a body comes or goes and
 * before the next step.
 */
#include "platform/physics/physics_world.h"

#include <utility>

#include "platform/log/log.h"
#include "platform/physics/debug_lines.h"
#include "platform/physics/joint_records.h"
#include "platform/physics/physics_records.h"

namespace gw {

PhysicsWorld::PhysicsWorld() : bullet_(std::make_unique<Bullet>()) {
    btDiscreteDynamicsWorld& world = bullet_->world;
    world.setGravity(btVector3(0, kGravity, 0));
    world.getPairCache()->setOverlapFilterCallback(&bullet_->filter);
    // The final true asks Bullet for the call before the tick rather than after it; `this` becomes
    // the world's user info, which PreTick casts back.
    world.setInternalTickCallback(&PhysicsWorld::PreTick, this, true);
    // Static and sleeping things keep their bounds; whatever moves them refreshes them.
    world.setForceUpdateAllAabbs(false);
}

PhysicsWorld::~PhysicsWorld() {
    // Joints first: Bullet's world must let go of a joint before either body leaves it.
    for (auto& [id, joint] : joints_) {
        if (joint->inWorld) bullet_->world.removeConstraint(joint->constraint.get());
    }
    joints_.clear();
    for (auto& [id, body] : bodies_) LeaveWorld(*body);
    for (auto& [id, collider] : colliders_) {
        if (collider->objectInWorld) bullet_->world.removeCollisionObject(collider->object.get());
    }
    bodyWalk_.clear();
    bodies_.clear();
    colliders_.clear();
}

void PhysicsWorld::Step() {
    // No sub-stepping: exactly one internal step of the fixed length.
    bullet_->world.stepSimulation(kFixedStep, 0, kFixedStep);
    CollectBrokenJoints();
    pairsTested_ = bullet_->dispatcher.TakeTested();
    for (Body* body : bodyWalk_) {
        if (body->inWorld && body->vehicle) body->vehicle->FollowChassis();
    }
    contacts_.Collect(bullet_->dispatcher);
    stirred_.clear();
    for (Body* body : bodyWalk_) {
        CollisionOwner& owner = body->owner;
        const bool rested = body->inWorld && !body->rigid->isActive();
        // A body is left out only from its second resting step on, so the step in which it falls
        // asleep still lists it with its final pose. Awake after step 1 and asleep after steps 2
        // and 3, it is listed for 1 and 2 but not for 3. One outside the world never counts as
        // rested.
        if (!rested || !owner.restedLastStep) stirred_.push_back(owner.body);
        owner.restedLastStep = rested;
    }
}

void PhysicsWorld::PreTick(btDynamicsWorld* world, float) {
    static_cast<PhysicsWorld*>(world->getWorldUserInfo())->PreStep();
}

void PhysicsWorld::PreStep() {
    for (Body* body : bodyWalk_) {
        // Still asleep since its motion was last read (asleep, so zero) and nothing pushes
        // it: all it carries stays as it is.
        const bool asleep = !body->rigid->isActive();
        if (asleep && body->readAsleep && body->inWorld && body->force.isZero()) continue;
        // Taken before the inWorld check, so a force queued on a body outside the world is dropped
        // here instead of piling up until it returns.
        const btVector3 force = std::exchange(body->force, btVector3(0, 0, 0));
        body->readAsleep = false;
        if (!body->inWorld) continue;
        body->readAsleep = asleep;
        CollisionOwner& owner = body->owner;
        // Read before the force and the solver act, so the owner holds the motion the body brings
        // into this step.
        owner.linearVelocity = ToGlm(body->rigid->getLinearVelocity());
        owner.angularVelocity = ToGlm(body->rigid->getAngularVelocity());
        owner.centerOfMass = ToGlm(body->rigid->getCenterOfMassPosition());
        if (!force.isZero() && !body->kinematic()) {
            // Bullet adds a central force without waking the body, so a sleeper has to be
            // activated first or it would not move.
            body->rigid->activate(true);
            body->rigid->applyCentralForce(force);
        }
        // Asleep, it stays where it is, and so do the triggers it carries.
        if (!body->rigid->isActive()) continue;
        for (PhysicsId colliderId : body->colliders) {
            Collider& collider = *colliders_.at(colliderId);
            if (collider.objectInWorld) PlaceOwnObject(collider);
        }
        if (body->vehicle) {
            // Unlike the force, the input is not cleared, so the last one goes on driving in later
            // steps.
            body->vehicle->Drive(body->input, body->tuning, kFixedStep);
            body->vehicle->Update(kFixedStep);
        }
    }
}

PhysicsWorld::Body* PhysicsWorld::FindBody(PhysicsId body) const {
    auto found = bodies_.find(body);
    return found == bodies_.end() ? nullptr : found->second.get();
}

void PhysicsWorld::ListBodies() {
    bodyWalk_.clear();
    // The map iterates by ascending id, which gives the walk its fixed order.
    for (auto& [id, body] : bodies_) bodyWalk_.push_back(body.get());
}

PhysicsWorld::Collider* PhysicsWorld::FindCollider(PhysicsId collider) const {
    auto found = colliders_.find(collider);
    return found == colliders_.end() ? nullptr : found->second.get();
}

PhysicsWorld::Body* PhysicsWorld::WheelBody(PhysicsId wheel) const {
    auto found = wheelBodies_.find(wheel);
    return found == wheelBodies_.end() ? nullptr : FindBody(found->second);
}

PhysicsStatus PhysicsWorld::Refuse(const std::string& problem) const {
    Log::Error(problem);
    return {problem};
}

std::vector<DebugLine> PhysicsWorld::DebugLines() const {
    std::vector<DebugLine> lines;
    if (!debugView_) return lines;
    DebugLineCollector collector(lines);
    btDiscreteDynamicsWorld& world = bullet_->world;
    world.setDebugDrawer(&collector);
    for (const auto& [id, body] : bodies_) {
        if (!body->inWorld) continue;
        const Color& color = body->kinematic() ? kDebugKinematicColor : kDebugDynamicColor;
        world.debugDrawObject(body->rigid->getWorldTransform(), body->compound.get(),
                              ToBulletColor(color));
        if (body->vehicle) body->vehicle->DrawWheels(collector, ToBulletColor(kDebugWheelColor));
    }
    for (const auto& [id, collider] : colliders_) {
        if (!collider->objectInWorld) continue;
        const Color& color = collider->desc.isTrigger ? kDebugTriggerColor : kDebugStaticColor;
        world.debugDrawObject(collider->object->getWorldTransform(), collider->shape.get(),
                              ToBulletColor(color));
    }
    // The collector is a local, so the world must drop its pointer before this returns.
    world.setDebugDrawer(nullptr);
    return lines;
}

}  // namespace gw
