// PhysicsSystem: one fixed step. What the scene asked for goes into the world, the world
// steps, and what it found comes back to the transforms and components.

#include <cmath>
#include <string>

#include "platform/core/engine.h"
#include "platform/log/log.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/vehicle_controller.h"
#include "platform/physics/wheel_collider.h"

namespace gw {
namespace {

// Carries one fixed step between the scene and the physics world: settings, requests, moved poses
// and vehicle controls go in, the world steps, and poses, motion and wheel contacts come back.
// Records remember what was last read or written, and later changes are judged against that, so a
// pose that physics wrote is not taken for a script's move. Bodies are synced before colliders,
// and joints after both. Touches and joint breaks go out last, when the transforms already show
// the step's result.
ForceMode ModeOf(ForceKind kind) {
    switch (kind) {
        case ForceKind::Impulse:
            return ForceMode::Impulse;
        case ForceKind::VelocityChange:
            return ForceMode::VelocityChange;
        case ForceKind::Acceleration:
            return ForceMode::Acceleration;
        case ForceKind::Force:
            break;
    }
    return ForceMode::Force;
}

// Filled by position, so the order here must match the fields of VehicleTuning.
VehicleTuning TuningOf(const VehicleController& controller) {
    return {controller.enginePower, controller.topSpeed, controller.brakePower,
            controller.maxSteerAngle};
}

}  // namespace

void PhysicsSystem::FixedStep(float dt) {
    // Step takes no dt and advances by its own fixed time: called every 0.01 s, physics would run
    // at twice the pace of the game. The warning comes once.
    if (!warnedStep_ && std::abs(dt - PhysicsWorld::kFixedStep) > 1e-6f) {
        warnedStep_ = true;
        Log::Warning("physics steps 0.02 s at a time; the fixed time step is " +
                     std::to_string(dt) + " s, so physics runs at another pace than game time");
    }
    AddPending();
    BeforeStep();
    world_.Step();
    AfterStep();
    DeliverTouches();
    ReportJointBreaks();
}

void PhysicsSystem::BeforeStep() {
    // The walk is a flat list of pointers into the map. It must be marked stale whenever a record
    // comes or goes, or it would miss one or follow a pointer to one that is gone.
    if (bodyWalkStale_) {
        bodyWalk_.clear();
        for (auto& [id, record] : bodies_) bodyWalk_.emplace_back(id, &record);
        bodyWalkStale_ = false;
    }
    for (auto& [id, record] : bodyWalk_) SyncBody(id, *record);
    // SyncCollider fills this during the walk below, and the moved parts then go to the world in
    // one call.
    movedParts_.clear();
    if (colliderWalkStale_) {
        colliderWalk_.clear();
        for (auto& [id, record] : colliders_) colliderWalk_.emplace_back(id, &record);
        colliderWalkStale_ = false;
    }
    for (auto& [id, record] : colliderWalk_) SyncCollider(id, *record);
    world_.SetColliderPoses(movedParts_);
    for (auto& [id, record] : vehicles_) {
        const VehicleController* controller = record.component.get();
        if (!controller || !record.body) continue;
        world_.Move(record.body, controller->throttle(), controller->steering(),
                    controller->handBrake());
        world_.SetVehicleTuning(record.body, TuningOf(*controller));
    }
    SyncJoints();
}

void PhysicsSystem::SyncBody(PhysicsId id, BodyRecord& record) {
    Rigidbody* rigidbody = record.rigidbody.get();
    GameObject* object = record.object.get();
    if (!rigidbody || !object) return;

    const BodySettings settings = SettingsOf(*rigidbody);
    if (settings != record.settings) {
        // Taken once, even when refused: a bad value is reported once, not every step.
        record.settings = settings;
        world_.SetBodyDesc(id, DescribeBody(settings, object->path()));
    }
    // Passed after the settings, so a force asked for together with a change of settings meets the
    // new description.
    if (rigidbody->HasRequests()) PassRequests(id, *rigidbody);

    const Transform& transform = object->transform();
    // A kinematic body follows its transform, parents included. Any other body counts as moved
    // only if its local position or rotation differs from what WriteBody noted, so moving its
    // parent alone does not displace it.
    if (settings.isKinematic) {
        if (!MovedSince(transform, nullptr, record.readAt)) return;
        record.readAt = Transform::Changes();
        const Pose pose = PoseIn(transform);
        if (!SamePose(pose, record.pose)) world_.MoveKinematic(id, pose);
        record.pose = pose;
    } else if (transform.movedAt() != record.writtenAt &&
               (transform.localPosition() != record.writtenPosition ||
                transform.localRotation() != record.writtenRotation)) {
        // A script put it somewhere else: it is there now, and keeps its speed.
        record.pose = PoseIn(transform);
        world_.SetBodyPose(id, record.pose);
    }
}

void PhysicsSystem::PassRequests(PhysicsId id, Rigidbody& rigidbody) {
    const Rigidbody::Requests requests = rigidbody.TakeRequests();
    if (requests.wakeUp) world_.WakeUp(id);
    // Velocities are set before forces are added; the other way round, a set velocity could wipe
    // out an impulse asked for with it.
    if (requests.setVelocity) world_.SetVelocity(id, requests.velocity);
    if (requests.setAngularVelocity) world_.SetAngularVelocity(id, requests.angularVelocity);
    for (const auto& [force, kind] : requests.forces) world_.AddForce(id, force, ModeOf(kind));
}

void PhysicsSystem::SyncCollider(PhysicsId id, ColliderRecord& record) {
    if (!record.inWorld || !record.component.get()) return;
    // A part's pose is taken relative to its body; a standing collider or a follower has no frame,
    // so its pose is in the world.
    const bool part = record.body && !record.follows;
    const Transform* frame = part ? record.bodyTransform : nullptr;
    // Most colliders stand still, on the ground or on their body: only a change on the way
    // up makes their pose worth working out again.
    if (!MovedSince(*record.transform, frame, record.readAt)) return;
    // Noted even if the pose proves to be the same, so the next step can stop at the cheap test.
    record.readAt = Transform::Changes();
    const Pose pose = PoseIn(*record.transform, frame);
    if (part) {
        // An arm part or a door on the body: its place in the compound.
        if (!SamePose(pose, record.pose)) movedParts_.emplace_back(id, pose);
        record.pose = pose;
        return;
    }
    if (SamePose(pose, record.pose)) return;
    // A standing collider becomes a follower at its first move; later moves only steer the body it
    // was given.
    if (record.follows) {
        world_.MoveKinematic(record.body, pose);
        record.pose = pose;
    } else {
        MakeFollower(id, record, pose);
    }
}

void PhysicsSystem::MakeFollower(PhysicsId id, ColliderRecord& record, const Pose& to) {
    // A body of its own, kinematic, set where the collider was: it travels to the new pose
    // during the step and pushes what is in the way.
    const Collider& collider = *record.component;
    const PhysicsId body = nextBody_++;
    BodyDesc desc;
    desc.name = collider.gameObject().path();
    desc.isKinematic = true;
    // On refusal the record is untouched: the collider stays where it stood, and its next move
    // tries again.
    if (!world_.AddBody(body, desc, record.pose).ok()) return;
    world_.RemoveCollider(id);
    // The collider goes back under the same id, hence the removal first. Its place on the body is
    // the empty pose because the body itself stands at the collider's pose. If this is refused,
    // inWorld turns false and SyncCollider passes it by.
    record.inWorld = world_.AddCollider(id, DescribeCollider(collider), body, {}).ok();
    record.body = body;
    record.follows = true;
    world_.MoveKinematic(body, to);
    record.pose = to;
}

void PhysicsSystem::AfterStep() {
    // A body the step left out is where it was written last, at rest.
    for (PhysicsId id : world_.StirredBodies()) {
        // Bodies made by MakeFollower have no record in bodies_, so an id may find nothing.
        if (auto found = bodies_.find(id); found != bodies_.end()) WriteBody(id, found->second);
    }
    ReportWheels();
    for (auto& [id, record] : vehicles_) {
        if (VehicleController* controller = record.component.get()) {
            controller->ReportSpeed(record.body ? world_.ForwardSpeed(record.body) : 0.0f);
        }
    }
}

// Call this after the transform is set. It reads the local values back because the pose given was
// in world space, and SyncBody compares them exactly.
void PhysicsSystem::BodyRecord::NoteWritten(const Transform& transform) {
    writtenPosition = transform.localPosition();
    writtenRotation = transform.localRotation();
    writtenAt = transform.movedAt();
}

void PhysicsSystem::WriteBody(PhysicsId id, BodyRecord& record) {
    Rigidbody* rigidbody = record.rigidbody.get();
    GameObject* object = record.object.get();
    if (!rigidbody || !object) return;
    const bool asleep = world_.Sleeping(id);
    // The first step asleep is still written, so the final pose and the sleeping state reach the
    // scene; after that there is nothing new until it wakes.
    if (asleep && record.wroteAsleep) return;
    record.wroteAsleep = asleep;
    // A kinematic body's transform is the source of its pose, so it is not written back, but its
    // motion is still reported.
    if (!record.settings.isKinematic) {
        Transform& transform = object->transform();
        record.pose = world_.BodyPose(id);
        transform.SetPositionAndRotation(record.pose.position, record.pose.rotation);
        record.NoteWritten(transform);
    }
    rigidbody->ReportMotion(world_.Velocity(id), world_.AngularVelocity(id), asleep);
}

void PhysicsSystem::ReportWheels() {
    for (auto& [id, record] : wheels_) {
        WheelCollider* wheel = record.component.get();
        if (!wheel || !record.body) continue;
        const WheelHit hit = world_.GetWheelHit(id);
        // Filled in even when the wheel touches nothing; the first argument of ReportContact says
        // whether there is a contact.
        const WheelHitInfo info{hit.point, hit.normal, ColliderOf(hit.collider), hit.forwardSlip,
                                hit.sidewaysSlip};
        wheel->ReportContact(hit.collider != kNoPhysicsId, info, world_.WheelSteerAngle(id),
                             world_.WheelRpm(id));
        // The model is optional, and it is placed in the air as well as on the ground.
        if (Transform* model = wheel->wheelModel.get()) {
            const Pose pose = world_.WheelPose(id);
            model->SetPositionAndRotation(pose.position, pose.rotation);
        }
    }
}

}  // namespace gw
