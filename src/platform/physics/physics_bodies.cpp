// PhysicsWorld: bodies, their compounds and their place in the Bullet world.

#include <string>

#include "platform/physics/input_checks.h"
#include "platform/physics/physics_records.h"
#include "platform/physics/shapes.h"

namespace gw {
namespace {

constexpr const char* kBody = "Body";

// Turns each mode into the force that, held for one step, has the wanted effect. With mass 2 and a
// step of 0.02, a velocity change of 3 becomes 3 * 2 / 0.02 = 300 N, as 300 / 2 * 0.02 is 3 again.
btVector3 ForceFor(ForceMode mode, glm::vec3 value, float mass, float step) {
    switch (mode) {
        case ForceMode::Acceleration:
            return ToBullet(value * mass);
        case ForceMode::Impulse:
            return ToBullet(value / step);
        case ForceMode::VelocityChange:
            return ToBullet(value * mass / step);
        default:
            return ToBullet(value);
    }
}

bool Accept(const BodyDesc& desc, bool finite, const char* what) {
    return AcceptFinite(finite, kBody, desc.name, what);
}

}  // namespace

// All checks come before the first change, so a refused call leaves the world as it was.
PhysicsStatus PhysicsWorld::AddBody(PhysicsId id, const BodyDesc& desc, const Pose& pose) {
    if (std::string problem = NewIdProblem(kBody, desc.name, id, FindBody(id)); !problem.empty()) {
        return Refuse(problem);
    }
    if (std::string problem = BodyProblem(desc); !problem.empty()) return Refuse(problem);
    if (!IsFinite(pose)) return Refuse(PoseProblem(kBody, desc.name));

    auto body = std::make_unique<Body>();
    body->desc = desc;
    body->owner.body = id;
    body->compound = std::make_unique<btCompoundShape>();
    // The compound is still empty and no inertia is given; RebuildBody sets both before the body
    // enters the world.
    body->rigid = std::make_unique<btRigidBody>(
        btRigidBody::btRigidBodyConstructionInfo(desc.mass, nullptr, body->compound.get()));
    // Bullet keeps this plain pointer, so `owner` must not change its address. Moving the
    // unique_ptr into the map leaves the body where it is on the heap.
    body->rigid->setUserPointer(&body->owner);
    body->rigid->setWorldTransform(ToBullet(pose));
    Body& added = *body;
    bodies_[id] = std::move(body);
    ListBodies();
    RebuildBody(added);
    return {};
}

PhysicsStatus PhysicsWorld::SetBodyDesc(PhysicsId id, const BodyDesc& desc) {
    Body* body = FindBody(id);
    if (!body) return Refuse(NoSuchBodyProblem(kBody, desc.name, id));
    if (std::string problem = BodyProblem(desc); !problem.empty()) return Refuse(problem);
    body->desc = desc;
    RebuildBody(*body);
    return {};
}

// Takes the body away but keeps its colliders, which stay where they stood as objects of their
// own. Joints go first, while the body's record still exists.
void PhysicsWorld::RemoveBody(PhysicsId id) {
    Body* body = FindBody(id);
    if (!body) return;
    RemoveJointsOf(id);
    LeaveWorld(*body);
    const btTransform frame = body->Frame();
    for (PhysicsId colliderId : body->colliders) {
        Collider& collider = *colliders_.at(colliderId);
        // The pose was relative to the body and becomes one in the world: with the body unturned
        // at (10, 0, 0), a part at (1, 0, 0) ends at (11, 0, 0).
        collider.pose = ToPose(frame * ToBullet(collider.pose));
        // Cleared before the next two calls, which read it to choose the kind of object and to
        // decide whether it belongs in the world.
        collider.body = kNoPhysicsId;
        MakeOwnObject(collider);
        SyncOwnObject(collider);
    }
    std::erase_if(wheelBodies_, [id](const auto& entry) { return entry.second == id; });
    bodies_.erase(id);
    ListBodies();
}

void PhysicsWorld::SetBodyEnabled(PhysicsId id, bool enabled) {
    Body* body = FindBody(id);
    if (!body || body->enabled == enabled) return;
    body->enabled = enabled;
    if (enabled) {
        EnterWorld(*body);
        return;
    }
    LeaveWorld(*body);
    // A disabled body touches nothing, so its contacts end here. RebuildBody leaves the world only
    // for a moment and therefore keeps them.
    for (PhysicsId collider : body->colliders) contacts_.Drop(collider);
}

Pose PhysicsWorld::BodyPose(PhysicsId id) const {
    const Body* body = FindBody(id);
    return body ? ToPose(body->Frame()) : Pose{};
}

bool PhysicsWorld::Sleeping(PhysicsId id) const {
    const Body* body = FindBody(id);
    return body && body->inWorld && body->rigid->getActivationState() == ISLAND_SLEEPING;
}

void PhysicsWorld::WakeUp(PhysicsId id) {
    Body* body = FindBody(id);
    if (body && body->inWorld && !body->kinematic()) body->rigid->activate(true);
}

void PhysicsWorld::SetBodyPose(PhysicsId id, const Pose& pose) {
    Body* body = FindBody(id);
    if (!body || !Accept(body->desc, IsFinite(pose), "pose")) return;
    // Bullet places a body by its centre of mass, while callers give the pose of the body's own
    // frame.
    const btTransform centre = body->CenterFrame(pose);
    body->rigid->setWorldTransform(centre);
    // A kinematic body's velocity comes from the last saved pose: none for a jump.
    body->rigid->setInterpolationWorldTransform(centre);
    if (!body->kinematic()) body->rigid->activate(true);
}

// Moves a kinematic body so that it pushes what it meets: the interpolation transform stays
// behind, and Bullet takes the velocity from the difference. A move of 0.1 m in a step of 0.02 s
// counts as 5 m/s. A body that is not kinematic jumps through SetBodyPose instead.
void PhysicsWorld::MoveKinematic(PhysicsId id, const Pose& pose) {
    Body* body = FindBody(id);
    if (!body) return;
    if (!body->kinematic()) {
        SetBodyPose(id, pose);
        return;
    }
    if (Accept(body->desc, IsFinite(pose), "pose")) {
        body->rigid->setWorldTransform(body->CenterFrame(pose));
    }
}

glm::vec3 PhysicsWorld::Velocity(PhysicsId id) const {
    const Body* body = FindBody(id);
    return body ? ToGlm(body->rigid->getLinearVelocity()) : glm::vec3(0.0f);
}

void PhysicsWorld::SetVelocity(PhysicsId id, glm::vec3 velocity) {
    Body* body = FindBody(id);
    // A kinematic body's velocity follows from its moves, so one set from outside is ignored.
    if (!body || body->kinematic() || !Accept(body->desc, IsFinite(velocity), "velocity")) return;
    body->rigid->setLinearVelocity(ToBullet(velocity));
    body->rigid->activate(true);
}

glm::vec3 PhysicsWorld::AngularVelocity(PhysicsId id) const {
    const Body* body = FindBody(id);
    return body ? ToGlm(body->rigid->getAngularVelocity()) : glm::vec3(0.0f);
}

void PhysicsWorld::SetAngularVelocity(PhysicsId id, glm::vec3 velocity) {
    Body* body = FindBody(id);
    if (!body || body->kinematic() || !Accept(body->desc, IsFinite(velocity), "velocity")) return;
    body->rigid->setAngularVelocity(ToBullet(velocity));
    body->rigid->activate(true);
}

void PhysicsWorld::AddForce(PhysicsId id, glm::vec3 force, ForceMode mode) {
    Body* body = FindBody(id);
    if (!body || body->kinematic() || !Accept(body->desc, IsFinite(force), "force")) return;
    // Summed in the record and not handed to Bullet here, so calls add up: 3 N and 4 N the same
    // way count as 7 N.
    body->force += ForceFor(mode, force, body->desc.mass, kFixedStep);
}

// Builds the compound, mass and flags anew from the description and the current colliders, while
// the btRigidBody itself stays. The frame is read before the centre of mass changes and put back
// around the new centre at the end, so the body does not shift.
void PhysicsWorld::RebuildBody(Body& body) {
    // Out of the world while it changes, which also clears Bullet's cached pairs of the old
    // compound; touches carry on, as the same ids are found again in the next step.
    const btTransform frame = body.Frame();
    LeaveWorld(body);

    std::vector<PhysicsId> ids;
    const std::vector<SolidPart> parts = CompoundParts(body, ids);
    const BodyDesc& desc = body.desc;
    const MassProperties mass = ComputeMassProperties(desc.mass, parts, desc.centerOfMass);
    auto compound = std::make_unique<btCompoundShape>();
    // Bullet takes a shape's origin as the centre of mass, so the children are shifted against it:
    // with the centre at (0, 1, 0), a part at (0, 3, 0) becomes a child at (0, 2, 0).
    for (const SolidPart& part : parts) {
        compound->addChildShape(Translation(-mass.centerOfMass) * part.frame,
                                const_cast<btCollisionShape*>(part.shape));
    }
    btRigidBody& rigid = *body.rigid;
    // The rigid body takes the new shape before the next line frees the old one, so it is not left
    // pointing at a dead compound.
    rigid.setCollisionShape(compound.get());
    body.compound = std::move(compound);
    // Kept in the order of the compound's children: child i belongs to the i-th id.
    // MoveCompoundParts compares against this list.
    body.owner.colliders = std::move(ids);
    contacts_.OwnersChanged();
    body.centerOfMass = mass.centerOfMass;

    // Cleared first, so that a body switched back from kinematic does not keep the flag.
    int flags = rigid.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
    if (desc.isKinematic) {
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        rigid.setMassProps(0, btVector3(0, 0, 0));
        rigid.setLinearVelocity(btVector3(0, 0, 0));
        rigid.setAngularVelocity(btVector3(0, 0, 0));
    } else {
        rigid.setMassProps(desc.mass, ToBullet(mass.inertia));
    }
    // setMassProps changes Bullet's static flag with the mass, so the flags worked out above are
    // written after it and have the last word.
    rigid.setCollisionFlags(flags);
    const glm::bvec3& frozen = desc.freezeRotation;
    // A factor of 0 stops turning about that axis: freezing x and z gives (0, 1, 0), which leaves
    // only turns about y.
    rigid.setAngularFactor(btVector3(frozen.x ? 0 : 1, frozen.y ? 0 : 1, frozen.z ? 0 : 1));
    rigid.setDamping(desc.linearDamping, desc.angularDamping);
    // The world gives gravity to every dynamic body it takes in, unless told not to.
    rigid.setFlags(desc.useGravity ? rigid.getFlags() & ~BT_DISABLE_WORLD_GRAVITY
                                   : rigid.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    // The flag only keeps the world from giving gravity; what the body got earlier must be cleared
    // by hand.
    if (!desc.useGravity) rigid.setGravity(btVector3(0, 0, 0));
    // Comes after setMassProps, because the inertia in world axes is worked out from the values
    // set there.
    PlaceCentre(body, frame);

    if (body.vehicle) ReplaceVehicle(body, body.vehicle->Wheels());
    EnterWorld(body);
}

// Fills `parts` and `ids` in step, so that one index means the same collider in both. Disabled
// colliders and those outside the compound are skipped.
std::vector<SolidPart> PhysicsWorld::CompoundParts(const Body& body,
                                                   std::vector<PhysicsId>& ids) const {
    std::vector<SolidPart> parts;
    for (PhysicsId id : body.colliders) {
        const Collider& collider = *colliders_.at(id);
        if (!collider.enabled || !collider.partOfCompound()) continue;
        parts.push_back({collider.shape.get(),
                         ToBullet(collider.pose) * Translation(collider.desc.center),
                         ShapeVolume(collider.desc)});
        ids.push_back(id);
    }
    return parts;
}

// Follows parts that move on their body, such as a boom, without a rebuild where possible.
// Comparing the ids as well as the count catches a part that replaced another: {3, 5} against {3,
// 7}.
void PhysicsWorld::MoveCompoundParts(Body& body) {
    std::vector<PhysicsId> ids;
    const std::vector<SolidPart> parts = CompoundParts(body, ids);
    // Parts that came, went or were switched change the children: that is a new compound.
    if (!body.compound || ids != body.owner.colliders ||
        body.compound->getNumChildShapes() != static_cast<int>(parts.size())) {
        RebuildBody(body);
        return;
    }
    // Only places changed: the children move where they are, so the body stays in the world
    // with its pairs and contacts, and the wheels keep their suspension and grip.
    const btTransform frame = body.Frame();
    const MassProperties mass =
        ComputeMassProperties(body.desc.mass, parts, body.desc.centerOfMass);
    for (size_t i = 0; i < parts.size(); ++i) {
        // The last argument puts off the compound's bounds, which are worked out once after the
        // loop. All children are written, since a moved centre of mass shifts even the parts that
        // stood still.
        body.compound->updateChildTransform(
            static_cast<int>(i), Translation(-mass.centerOfMass) * parts[i].frame, false);
    }
    body.compound->recalculateLocalAabb();
    body.centerOfMass = mass.centerOfMass;
    if (!body.kinematic()) body.rigid->setMassProps(body.desc.mass, ToBullet(mass.inertia));
    PlaceCentre(body, frame);
    if (body.vehicle) body.vehicle->MoveCenterOfMass(body.centerOfMass);
    if (body.inWorld) {
        bullet_->world.updateSingleAabb(body.rigid.get());
        UpdateActivation(body);
    }
}

// Puts the body's own frame at `frame`, although Bullet stores the centre of mass: an unturned
// frame at (5, 0, 0) with the centre at (0, 1, 0) is stored as (5, 1, 0). The interpolation
// transform goes along, so the shift is not taken for motion. Joints are placed again because
// Bullet measures their frames from the centre.
void PhysicsWorld::PlaceCentre(Body& body, const btTransform& frame) {
    btRigidBody& rigid = *body.rigid;
    const btTransform centre = frame * Translation(body.centerOfMass);
    rigid.setWorldTransform(centre);
    rigid.setInterpolationWorldTransform(centre);
    rigid.updateInertiaTensor();
    PlaceJointsOf(body.owner.body);
}

void PhysicsWorld::EnterWorld(Body& body) {
    if (body.inWorld || !body.enabled) return;
    const int group = body.kinematic() ? kKinematicGroup : kDynamicGroup;
    bullet_->world.addRigidBody(body.rigid.get(), group, CollisionMaskFor(group));
    // Set before the colliders and joints are synced, as SyncOwnObject lets a carried trigger in
    // only when its body is in the world.
    body.inWorld = true;
    UpdateActivation(body);
    for (PhysicsId collider : body.colliders) SyncOwnObject(*colliders_.at(collider));
    SyncJointsOf(body.owner.body);
}

void PhysicsWorld::LeaveWorld(Body& body) {
    if (!body.inWorld) return;
    // Cleared first, so that the syncs below find the body gone and take its triggers out too.
    body.inWorld = false;
    SyncJointsOf(body.owner.body);  // Bullet's world lets go of the joints before the body
    bullet_->world.removeRigidBody(body.rigid.get());
    for (PhysicsId collider : body.colliders) SyncOwnObject(*colliders_.at(collider));
}

void PhysicsWorld::UpdateActivation(Body& body) {
    if (!body.inWorld) return;
    // Kinematic bodies must stay awake to push, and vehicles to keep their wheels working.
    if (body.kinematic() || body.vehicle) {
        body.rigid->forceActivationState(DISABLE_DEACTIVATION);
    } else {
        // Forced, because Bullet's ordinary setter does not leave DISABLE_DEACTIVATION: a body
        // that was kinematic before could never sleep again. The activate call then restarts its
        // sleep timer.
        body.rigid->forceActivationState(ACTIVE_TAG);
        body.rigid->activate(true);
    }
}

}  // namespace gw
