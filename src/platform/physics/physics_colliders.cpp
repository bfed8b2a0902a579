// PhysicsWorld: colliders. A body's solid colliders are children of its compound; static
// colliders and triggers are collision objects of their own.

#include <algorithm>
#include <utility>

#include "platform/physics/input_checks.h"
#include "platform/physics/physics_records.h"
#include "platform/physics/shapes.h"

namespace gw {
namespace {

constexpr const char* kCollider = "Collider";

// Being carried matters for triggers only; a solid collider with an object of its own is static.
int GroupOf(bool trigger, bool carried) {
    if (!trigger) return kStaticGroup;
    return carried ? kMovingTriggerGroup : kStaticTriggerGroup;
}

}  // namespace

PhysicsStatus PhysicsWorld::AddCollider(PhysicsId id, const ColliderDesc& desc, PhysicsId body,
                                        const Pose& pose) {
    if (std::string problem = NewIdProblem(kCollider, desc.name, id, FindCollider(id));
        !problem.empty()) {
        return Refuse(problem);
    }
    if (std::string problem = ColliderProblem(desc); !problem.empty()) return Refuse(problem);
    if (!IsFinite(pose)) return Refuse(PoseProblem(kCollider, desc.name));
    Body* owner = FindBody(body);
    // No body at all is fine and means a collider fixed in the world; an id that leads to no body
    // is refused.
    if (body != kNoPhysicsId && !owner)
        return Refuse(NoSuchBodyProblem(kCollider, desc.name, body));

    auto collider = std::make_unique<Collider>();
    collider->id = id;
    collider->desc = desc;
    collider->body = body;
    collider->pose = pose;
    collider->shape = MakeShape(desc);
    Collider& added = *collider;
    colliders_[id] = std::move(collider);
    // Listed before the rebuild, since CompoundParts goes through this list.
    if (owner) owner->colliders.push_back(id);
    if (added.partOfCompound()) {
        RebuildBody(*owner);
    } else {
        MakeOwnObject(added);
        SyncOwnObject(added);
    }
    return {};
}

void PhysicsWorld::RemoveCollider(PhysicsId id) {
    Collider* collider = FindCollider(id);
    if (!collider) return;
    contacts_.Drop(id);
    // Bullet holds a plain pointer to the object, so it must leave the world before the record is
    // erased.
    if (collider->objectInWorld) bullet_->world.removeCollisionObject(collider->object.get());
    if (Body* owner = FindBody(collider->body)) {
        // Taken off the list before the rebuild, so the new compound is made without it. The
        // record is erased only after that, because the old compound points at its shape until
        // then.
        std::erase(owner->colliders, id);
        if (collider->partOfCompound()) RebuildBody(*owner);
    }
    colliders_.erase(id);
}

void PhysicsWorld::SetColliderEnabled(PhysicsId id, bool enabled) {
    Collider* collider = FindCollider(id);
    if (!collider || collider->enabled == enabled) return;
    // Changed before the rebuild or sync below, as both read it.
    collider->enabled = enabled;
    if (!enabled) contacts_.Drop(id);
    if (collider->partOfCompound()) {
        RebuildBody(*FindBody(collider->body));
    } else {
        SyncOwnObject(*collider);
    }
}

void PhysicsWorld::SetColliderPose(PhysicsId id, const Pose& pose) {
    const std::pair<PhysicsId, Pose> move{id, pose};
    SetColliderPoses({&move, 1});
}

// Stores all the poses first and then updates each affected compound once: four moved parts of one
// body cost one call of MoveCompoundParts. A pose that is not finite or an unknown id is skipped
// without stopping the rest.
void PhysicsWorld::SetColliderPoses(std::span<const std::pair<PhysicsId, Pose>> moves) {
    std::vector<Body*> rebuild;
    for (const auto& [id, pose] : moves) {
        Collider* collider = FindCollider(id);
        if (!collider || !AcceptFinite(IsFinite(pose), kCollider, collider->desc.name, "pose"))
            continue;
        collider->pose = pose;
        if (!collider->partOfCompound()) {
            PlaceOwnObject(*collider);
            continue;
        }
        Body* body = FindBody(collider->body);
        if (std::find(rebuild.begin(), rebuild.end(), body) == rebuild.end())
            rebuild.push_back(body);
    }
    for (Body* body : rebuild) MoveCompoundParts(*body);
}

// Makes the collision object of a collider that is not part of a compound, replacing one it may
// have. The new object is placed but stays out of the world until SyncOwnObject puts it in.
void PhysicsWorld::MakeOwnObject(Collider& collider) {
    if (collider.objectInWorld) {
        bullet_->world.removeCollisionObject(collider.object.get());
        collider.objectInWorld = false;
    }
    const bool trigger = collider.desc.isTrigger;
    collider.owner = {collider.body, trigger, {collider.id}};
    contacts_.OwnersChanged();
    // Static things never wake and carried triggers never sleep: either way, whether it is
    // awake now says all.
    collider.owner.restedLastStep = true;
    // A trigger is a plain collision object without contact response, so overlaps are found but
    // nothing is pushed. A solid collider becomes a rigid body of mass 0, which Bullet treats as
    // static.
    if (trigger) {
        auto object = std::make_unique<btCollisionObject>();
        object->setCollisionShape(collider.shape.get());
        const int carried = collider.body != kNoPhysicsId ? btCollisionObject::CF_KINEMATIC_OBJECT
                                                          : btCollisionObject::CF_STATIC_OBJECT;
        object->setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE | carried);
        collider.object = std::move(object);
    } else {
        collider.object = std::make_unique<btRigidBody>(
            btRigidBody::btRigidBodyConstructionInfo(0, nullptr, collider.shape.get()));
    }
    collider.object->setUserPointer(&collider.owner);
    PlaceOwnObject(collider);
}

// Brings the object's presence in the world in line with the flags, and does nothing when they
// already agree. A collider without a body only has to be enabled; a carried one also needs its
// body in the world.
void PhysicsWorld::SyncOwnObject(Collider& collider) {
    // EnterWorld and LeaveWorld pass in all of a body's colliders, and parts of the compound may
    // have no object.
    if (!collider.object) return;
    const Body* owner = FindBody(collider.body);
    const bool wanted =
        collider.enabled && (collider.body == kNoPhysicsId || (owner && owner->inWorld));
    if (wanted == collider.objectInWorld) return;
    btDiscreteDynamicsWorld& world = bullet_->world;
    if (!wanted) {
        world.removeCollisionObject(collider.object.get());
        collider.objectInWorld = false;
        return;
    }
    // The body may have moved while the object was out of the world.
    PlaceOwnObject(collider);
    const bool carried = collider.body != kNoPhysicsId;
    const int group = GroupOf(collider.desc.isTrigger, carried);
    if (btRigidBody* rigid = btRigidBody::upcast(collider.object.get())) {
        world.addRigidBody(rigid, group, CollisionMaskFor(group));
    } else {
        world.addCollisionObject(collider.object.get(), group, CollisionMaskFor(group));
        // A static trigger sleeps like any static object; a carried one moves every step.
        collider.object->forceActivationState(carried ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    }
    collider.objectInWorld = true;
    // Carried triggers stay awake themselves, so they meet sleeping bodies without this.
    if (!carried) WakeBodiesAround(*collider.object);
}

void PhysicsWorld::WakeBodiesAround(const btCollisionObject& object) {
    // Bullet leaves a pair alone while both sides sleep, and static things always do: a
    // collider that appears where a body rests (a trigger switched on around a load) would
    // never meet it. Woken, the body is met in the next step and falls asleep again.
    struct Waker : btBroadphaseAabbCallback {
        bool process(const btBroadphaseProxy* proxy) override {
            auto* other = static_cast<btCollisionObject*>(proxy->m_clientObject);
            // The upcast leaves out plain collision objects, which here are triggers.
            if (other->getActivationState() == ISLAND_SLEEPING && !other->isStaticObject() &&
                btRigidBody::upcast(other)) {
                other->activate(true);
            }
            return true;
        }
    } waker;
    btVector3 low, high;
    object.getCollisionShape()->getAabb(object.getWorldTransform(), low, high);
    // Boxes are compared, not shapes, so a body merely close by may be woken as well.
    bullet_->broadphase.aabbTest(low, high, waker);
}

// Reads the pose against the body if there is one, else against the world, and adds the shape's
// centre last. With an unturned body at (10, 0, 0), a pose at (0, 2, 0) and a centre of (0, 0, 1),
// the object lands at (10, 2, 1).
void PhysicsWorld::PlaceOwnObject(Collider& collider) {
    btTransform frame = ToBullet(collider.pose);
    if (const Body* owner = FindBody(collider.body)) frame = owner->Frame() * frame;
    collider.object->setWorldTransform(frame * Translation(collider.desc.center));
    // Outside the world there are no bounds to refresh; Bullet works them out when the object is
    // added.
    if (collider.objectInWorld) bullet_->world.updateSingleAabb(collider.object.get());
}

}  // namespace gw
