// PhysicsSystem: the service's lists of bodies, colliders, wheels and driving models, and how
// they enter and leave the world.

#include "platform/physics/physics_system.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/physics/collider.h"
#include "platform/physics/joint.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/vehicle_controller.h"
#include "platform/physics/wheel_collider.h"

namespace gw {
namespace {

// Carries components from a waiting list into the physics world and back out, tied together by one
// map from component to id. Joining only queues a handle. At the step the queue becomes records,
// bodies first, and each new collider, wheel or controller is marked. Resolving a marked id looks
// up the nearest body above it and attaches it there, so a new arrival and one whose body changed
// take the same path. Leaving acts at once on the world and the records, but what hung on a
// departed body is only marked and keeps its old body id until the next resolve.
[[maybe_unused]] const bool registered = RegisterEngineSystem(
    100, [](Engine& engine) { return std::make_unique<PhysicsSystem>(engine); });

// Asked when a queued handle is taken up, because leaving does not clear the body, collider, wheel
// and vehicle queues: one switched off again before the step is dropped here.
bool Live(const Component& component) {
    return component.isActiveAndEnabled() && !component.gameObject().isBeingDestroyed();
}

template <class T>
std::vector<Handle<T>> TakeAll(std::vector<Handle<T>>& pending) {
    // The list is emptied before the caller walks the handles, so a join made during the walk goes
    // into a fresh list and cannot disturb the iteration.
    return std::exchange(pending, {});
}

// Ids in order, each once: the order in which the world meets them is the same every run.
std::vector<PhysicsId> TakeSorted(std::vector<PhysicsId>& marked) {
    std::vector<PhysicsId> ids = std::exchange(marked, {});
    std::sort(ids.begin(), ids.end());
    // unique only drops equal neighbours, so the sort has to come first: 7, 3, 7 becomes 3, 7, 7
    // and then 3, 7.
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    return ids;
}

}  // namespace

PhysicsSystem::PhysicsSystem(Engine& engine) : engine_(engine) {}

PhysicsSystem::~PhysicsSystem() = default;

void PhysicsSystem::Join(Rigidbody& body) {
    pendingBodies_.emplace_back(&body);
}
void PhysicsSystem::Join(Collider& collider) {
    pendingColliders_.emplace_back(&collider);
}
void PhysicsSystem::Join(WheelCollider& wheel) {
    pendingWheels_.emplace_back(&wheel);
}
void PhysicsSystem::Join(VehicleController& vehicle) {
    pendingVehicles_.emplace_back(&vehicle);
}

// Also settles what earlier leaves left to find a new body.
void PhysicsSystem::AddPending() {
    // Bodies first: the colliders, wheels and controllers that join with them find them.
    for (const Handle<Rigidbody>& handle : TakeAll(pendingBodies_)) {
        // A body switched off and on again before the step is queued twice; the first handle
        // registers it and the id check skips the second.
        if (Rigidbody* body = handle.get(); body && Live(*body) && !ids_.contains(body)) {
            AddBody(*body);
        }
    }
    // Gives each newcomer an id and a record but does not touch the world yet. The mark makes
    // ResolveMarked do that, once all three lists are registered.
    auto add = [this](auto& pending, auto& records, PhysicsId& next, auto& marked) {
        for (const auto& handle : TakeAll(pending)) {
            auto* component = handle.get();
            if (!component || !Live(*component) || ids_.contains(component)) continue;
            const PhysicsId id = next++;
            ids_[component] = id;
            records[id].component = handle;
            marked.push_back(id);
        }
    };
    // Has to be read before add empties the list. It may be set when no collider passes the
    // checks, which costs no more than one needless rebuild of the walk.
    colliderWalkStale_ |= !pendingColliders_.empty();
    add(pendingColliders_, colliders_, nextCollider_, markedColliders_);
    add(pendingWheels_, wheels_, nextWheel_, markedWheels_);
    add(pendingVehicles_, vehicles_, nextVehicle_, markedVehicles_);
    ResolveMarked();
    AddPendingJoints();  // last: they hold what is in the world by now
}

void PhysicsSystem::AddBody(Rigidbody& rigidbody) {
    GameObject& object = rigidbody.gameObject();
    const PhysicsId id = nextBody_++;
    BodyRecord record;
    record.rigidbody = &rigidbody;
    record.object = &object;
    record.settings = SettingsOf(rigidbody);
    record.pose = PoseIn(object.transform());
    // Takes the starting transform as already known, so that the next step does not mistake it for
    // a move by a script.
    record.NoteWritten(object.transform());
    // The world is asked before anything is stored, so a refused body leaves no record and no id
    // behind, only a skipped number.
    if (!world_.AddBody(id, DescribeBody(record.settings, object.path()), record.pose).ok()) {
        return;  // refused with a log line; what lies below stays static
    }
    bodies_[id] = record;
    bodyWalkStale_ = true;
    ids_[&rigidbody] = id;
    // Colliders, wheels and controllers registered earlier may now have a nearer body. With body 1
    // on the root and body 2 joining halfway down, a collider below 2 moves over from 1 to 2.
    MarkBelow(object);
}

void PhysicsSystem::MarkBelow(const GameObject& object) {
    // The pointer argument is there only to name T and is never read. Parts under a further body
    // down the tree are marked too; resolving them finds their own body again.
    auto mark = [this, &object]<class T>(std::vector<PhysicsId>& marked, T*) {
        for (T* component : object.GetComponentsInChildren<T>()) {
            if (auto found = ids_.find(component); found != ids_.end())
                marked.push_back(found->second);
        }
    };
    mark(markedColliders_, static_cast<Collider*>(nullptr));
    mark(markedWheels_, static_cast<WheelCollider*>(nullptr));
    mark(markedVehicles_, static_cast<VehicleController*>(nullptr));
}

void PhysicsSystem::ResolveMarked() {
    for (PhysicsId id : TakeSorted(markedColliders_)) {
        // A component may have left between the mark and this call, so an id without a record is
        // passed over.
        if (auto found = colliders_.find(id); found != colliders_.end())
            ResolveCollider(id, found->second);
    }
    for (PhysicsId id : TakeSorted(markedWheels_)) {
        if (auto found = wheels_.find(id); found != wheels_.end()) ResolveWheel(id, found->second);
    }
    for (PhysicsId id : TakeSorted(markedVehicles_)) {
        if (auto found = vehicles_.find(id); found != vehicles_.end())
            ResolveVehicle(found->second);
    }
}

PhysicsId PhysicsSystem::BodyAbove(const GameObject& object) const {
    const Rigidbody* body = object.GetComponentInParent<Rigidbody>();
    // The search ends at the first Rigidbody found. If that one has no id, because it was refused
    // or has not joined, the answer is none, even when a registered body sits higher up.
    const auto found = body ? ids_.find(body) : ids_.end();
    return found == ids_.end() ? kNoPhysicsId : found->second;
}

// Detaches first, while the record still says what is in the world, then attaches afresh. The pose
// depends on the outcome: without rotation or scale, a collider at x 12 under a body at x 10 gets
// x 2, and without a body it keeps 12.
void PhysicsSystem::ResolveCollider(PhysicsId id, ColliderRecord& record) {
    DetachCollider(id, record);
    const Collider* collider = record.component.get();
    if (!collider) return;
    record.body = BodyAbove(collider->gameObject());
    // The lookup cannot miss: AddBody and Leave enter and remove a body's id and its record
    // together.
    const Transform* frame = record.body ? &bodies_.at(record.body).object->transform() : nullptr;
    record.transform = &collider->transform();
    record.bodyTransform = frame;
    record.pose = PoseIn(collider->transform(), frame);
    // A refusal leaves this false, so a later detach does not remove a collider the world never
    // took.
    record.inWorld =
        world_.AddCollider(id, DescribeCollider(*collider), record.body, record.pose).ok();
}

void PhysicsSystem::DetachCollider(PhysicsId id, ColliderRecord& record) {
    if (record.inWorld) world_.RemoveCollider(id);
    // A follower's body belongs to this collider alone and goes with it; a Rigidbody's is shared
    // and stays.
    if (record.follows) world_.RemoveBody(record.body);
    record.inWorld = record.follows = false;
    record.body = kNoPhysicsId;
    record.bodyTransform = nullptr;
}

void PhysicsSystem::ResolveWheel(PhysicsId id, WheelRecord& record) {
    world_.RemoveWheel(id);
    record.body = kNoPhysicsId;
    WheelCollider* wheel = record.component.get();
    if (!wheel) return;
    const PhysicsId body = BodyAbove(wheel->gameObject());
    if (!body) {
        // Clears the contact last reported under a former body, which would otherwise linger on
        // the component.
        wheel->ReportContact(false, {}, 0, 0);
        return;  // waits for a body to join above it
    }
    const Transform& frame = bodies_.at(body).object->transform();
    // The body is noted only on success. A refused wheel counts as having none, and is tried again
    // when a body joins above it.
    if (world_.AddWheel(id, body, DescribeWheel(*wheel, frame)).ok()) record.body = body;
}

void PhysicsSystem::ResolveVehicle(VehicleRecord& record) {
    const VehicleController* controller = record.component.get();
    record.body = controller ? BodyAbove(controller->gameObject()) : kNoPhysicsId;
}

void PhysicsSystem::Leave(Rigidbody& rigidbody) {
    const auto found = ids_.find(&rigidbody);
    if (found == ids_.end()) return;
    const PhysicsId id = found->second;
    // Must come before the body's record is erased: the joint code looks up both bodies of every
    // joint and would throw on a missing one.
    DropJointsOf(id);
    ids_.erase(found);
    bodies_.erase(id);
    bodyWalkStale_ = true;
    world_.RemoveBody(id);
    // What hung on it looks for another body, or stays as static, at the next step.
    for (auto& [colliderId, record] : colliders_) {
        if (record.body != id || record.follows) continue;
        // The pointer goes now rather than at the resolve, since the body's object may be
        // destroyed before then.
        record.bodyTransform = nullptr;
        markedColliders_.push_back(colliderId);
    }
    for (auto& [wheelId, record] : wheels_) {
        if (record.body == id) markedWheels_.push_back(wheelId);
    }
    for (auto& [vehicleId, record] : vehicles_) {
        if (record.body == id) markedVehicles_.push_back(vehicleId);
    }
}

void PhysicsSystem::Leave(Collider& collider) {
    const auto found = ids_.find(&collider);
    if (found == ids_.end()) return;
    const PhysicsId id = found->second;
    ids_.erase(found);
    // The record goes before anyone is told, so a handler that runs during the Exit calls finds
    // this collider already out of the lists.
    RemoveColliderRecord(id);
    // Its touches end now, while both sides can still be named.
    for (const ColliderTouch& touch : touches_.End(id)) {
        // A touch does not say which side is leaving: for the pair 4 and 9 with 9 leaving, the
        // other is 4.
        const PhysicsId otherId = touch.a == id ? touch.b : touch.a;
        if (Collider* other = ColliderOf(otherId)) {
            TellBoth(ContactPhase::Exit, *other, collider, touch.trigger, nullptr);
        }
    }
}

void PhysicsSystem::RemoveColliderRecord(PhysicsId id) {
    auto found = colliders_.find(id);
    if (found == colliders_.end()) return;
    DetachCollider(id, found->second);
    colliders_.erase(found);
    // The flat walk list holds pointers into the map, and one of them has just become invalid.
    colliderWalkStale_ = true;
}

void PhysicsSystem::Leave(WheelCollider& wheel) {
    const auto found = ids_.find(&wheel);
    if (found == ids_.end()) return;
    const PhysicsId id = found->second;
    ids_.erase(found);
    world_.RemoveWheel(id);
    wheels_.erase(id);
    wheel.ReportContact(false, {}, 0, 0);
}

void PhysicsSystem::Leave(VehicleController& vehicle) {
    const auto found = ids_.find(&vehicle);
    if (found == ids_.end()) return;
    const PhysicsId id = found->second;
    ids_.erase(found);
    // The world keeps the last driving values: without a driver the machine rolls out.
    if (const PhysicsId body = vehicles_.at(id).body) world_.Move(body, 0, 0, false);
    vehicles_.erase(id);
}

void PhysicsSystem::OnObjectDestroyed(GameObject& object) {
    // Components leave from OnDisable; this catches any that never got that far.
    for (const auto& owned : object.components()) {
        Component* component = owned.get();
        // Most often the component has left already or was never of a physics kind, and the casts
        // are spared.
        if (!ids_.contains(component)) continue;
        if (auto* body = dynamic_cast<Rigidbody*>(component)) Leave(*body);
        if (auto* collider = dynamic_cast<Collider*>(component)) Leave(*collider);
        if (auto* wheel = dynamic_cast<WheelCollider*>(component)) Leave(*wheel);
        if (auto* vehicle = dynamic_cast<VehicleController*>(component)) Leave(*vehicle);
        if (auto* joint = dynamic_cast<Joint*>(component)) Leave(*joint);
    }
}

void PhysicsSystem::OnObjectTeleported(GameObject& object) {
    for (Rigidbody* rigidbody : object.GetComponentsInChildren<Rigidbody>()) {
        const auto found = ids_.find(rigidbody);
        if (found == ids_.end()) continue;
        const PhysicsId id = found->second;
        BodyRecord& record = bodies_.at(id);
        const Transform& transform = rigidbody->transform();
        record.pose = PoseIn(transform);
        // Without this the next step would see the jump as a script moving the body.
        record.NoteWritten(transform);
        world_.SetBodyPose(id, record.pose);
        world_.SetVelocity(id, glm::vec3(0));
        world_.SetAngularVelocity(id, glm::vec3(0));
        rigidbody->TakeRequests();  // a push asked for before the jump is void
        rigidbody->ReportMotion(glm::vec3(0), glm::vec3(0), false);
    }
    // Static colliders jump too, rather than sweep through everything on the way.
    for (Collider* collider : object.GetComponentsInChildren<Collider>()) {
        const auto found = ids_.find(collider);
        if (found == ids_.end()) continue;
        ColliderRecord& record = colliders_.at(found->second);
        // A collider attached to a Rigidbody is placed relative to it and rides along; only static
        // ones and followers need a world pose here.
        if (record.body && !record.follows) continue;
        record.pose = PoseIn(collider->transform());
        if (record.follows) {
            // A follower is moved through its own kinematic body, whose pose is the collider's
            // pose in the world.
            world_.SetBodyPose(record.body, record.pose);
        } else {
            world_.SetColliderPose(found->second, record.pose);
        }
    }
}

bool PhysicsSystem::SetVelocity(GameObject& object, glm::vec3 velocity) {
    Rigidbody* rigidbody = object.GetComponent<Rigidbody>();
    // Only a Rigidbody on the object itself counts; false tells the caller that nothing was set.
    if (!rigidbody) return false;
    rigidbody->SetVelocity(velocity);
    return true;
}

Collider* PhysicsSystem::ColliderOf(PhysicsId collider) const {
    const auto found = colliders_.find(collider);
    return found == colliders_.end() ? nullptr : found->second.component.get();
}

}  // namespace gw
