// PhysicsSystem: joints. Made from their components' fields once the bodies are in the
// world, kept up with their limits and with anchors on moving parts, and dropped before
// either body leaves.

#include <algorithm>
#include <tuple>
#include <utility>

#include "platform/core/engine.h"
#include "platform/log/log.h"
#include "platform/physics/joint.h"
#include "platform/physics/joint_frames.h"
#include "platform/physics/physics_system.h"

namespace gw {
namespace {

// Takes joints from a waiting list into the world, keeps their anchors and limits current, and
// takes them out again. Anchors are recorded relative to the objects that carry them and converted
// to the bodies' frames whenever the world needs them, so a part moving on its body only calls for
// a new conversion. Both bodies must stay registered as long as a joint's record exists, which is
// why a leaving body drops its joints first. Removal runs through a single function that updates
// the world, the record and the component's state together. Broken joints are all removed before
// any component hears of it.
bool Present(const GameObject& object) {
    return object.activeInHierarchy() && !object.isBeingDestroyed();
}

}  // namespace

void PhysicsSystem::Join(Joint& joint) {
    pendingJoints_.emplace_back(&joint);
}

void PhysicsSystem::Leave(Joint& joint) {
    // A joint that leaves before the step is struck from the queue as well, since it may have no
    // id yet.
    std::erase(pendingJoints_, Handle<Joint>(&joint));
    const auto found = ids_.find(&joint);
    if (found != ids_.end()) DropJoint(found->second, false);
}

void PhysicsSystem::AddPendingJoints() {
    // Each queued joint gets one attempt: one that is turned down is not queued again and has to
    // join anew.
    for (const Handle<Joint>& handle : std::exchange(pendingJoints_, {})) {
        Joint* joint = handle.get();
        if (joint && joint->isActiveAndEnabled() && Present(joint->gameObject()) &&
            !ids_.contains(joint)) {
            AddJoint(*joint);
        }
    }
}

void PhysicsSystem::AddJoint(Joint& joint) {
    // Every early return below then leaves the component saying that it holds nothing; only the
    // last line reports success.
    joint.ReportState(false, false);
    GameObject& object = joint.gameObject();
    const std::string name = object.path();
    const PhysicsId body = BodyAbove(object);
    if (!body) {
        Log::Error("Joint '" + name + "': there is no body at or above its object to hold");
        return;
    }
    GameObject* other = joint.connectedBody.get();
    // An expired handle had a target that is gone, which is refused; an empty one never had a
    // target and means a fixed point in the world.
    if (joint.connectedBody.expired() || (other && !Present(*other))) {
        Log::Warning("Joint '" + name +
                     "': the object it holds to is gone or inactive, so it holds nothing");
        return;
    }
    // A present object with no body above it also gives none, and the joint then holds to a fixed
    // point. The object is still recorded, so its going drops the joint later.
    const PhysicsId connected = other ? BodyAbove(*other) : kNoPhysicsId;
    // The body is known to be real here, so a fixed point cannot match, and a match means that
    // other is not null.
    if (connected == body) {
        Log::Error("Joint '" + name + "': '" + other->path() + "' is part of the same body '" +
                   bodies_.at(body).object->path() +
                   "'; a joint holds two bodies together, or one to a fixed point");
        return;
    }

    JointRecord record;
    record.component = &joint;
    record.body = body;
    record.connected = connected;
    record.connectedObject = other;
    record.frame = JointFrame(joint);
    const Pose own = Compose(PoseIn(object.transform()), record.frame);
    const Pose connectedWorld = ConnectedFrameInWorld(joint, own, other);
    // A fixed point stays where it was made; a body's anchor rides with its object.
    record.connectedFrame =
        connected ? Compose(Inverse(PoseIn(other->transform())), connectedWorld) : connectedWorld;
    record.limits = joint.limits();
    record.readAt = Transform::Changes();

    JointDesc desc;
    desc.name = name;
    desc.type = joint.jointType();
    desc.body = body;
    desc.connectedBody = connected;
    std::tie(desc.frame, desc.connectedFrame) = BodyFrames(record);
    desc.limits = record.limits;
    desc.breakForce = joint.breakForce;
    desc.enableCollision = joint.enableCollision;
    const PhysicsId id = nextJoint_++;
    // Nothing is stored until the world accepts, so a refusal needs no undoing.
    if (!world_.AddJoint(id, desc).ok()) return;  // refused with a log line
    joints_[id] = record;
    ids_[&joint] = id;
    joint.ReportState(true, false);
}

// Chains part on body with anchor on part: a part at x 3 on its body with the anchor 1 further
// gives 4. The component must be alive, and so must the connected object when there is a connected
// body; AddJoint and SyncJoints check that before calling.
std::pair<Pose, Pose> PhysicsSystem::BodyFrames(const JointRecord& record) const {
    const Transform& bodyFrame = bodies_.at(record.body).object->transform();
    const Pose frame = Compose(PoseIn(record.component->transform(), &bodyFrame), record.frame);
    if (!record.connected) return {frame, record.connectedFrame};
    const Transform& connectedFrame = bodies_.at(record.connected).object->transform();
    return {frame, Compose(PoseIn(record.connectedObject->transform(), &connectedFrame),
                           record.connectedFrame)};
}

void PhysicsSystem::SyncJoints() {
    for (auto it = joints_.begin(); it != joints_.end();) {
        const PhysicsId id = it->first;
        // The iterator steps on before the entry is used, because DropJoint may erase it; erasing
        // from a map leaves the other iterators valid.
        JointRecord& record = (it++)->second;
        const Joint* joint = record.component.get();
        // What it held to went, or is switched off (a body's leaving drops it at once).
        const GameObject* other = record.connectedObject.get();
        if (!joint || record.connectedObject.expired() || (other && !Present(*other))) {
            DropJoint(id, false);
            continue;
        }
        if (const JointLimits limits = joint->limits(); limits != record.limits) {
            // Taken once, even when refused: a bad value is reported once, not every step.
            record.limits = limits;
            world_.SetJointLimits(id, limits);
        }
        const Transform& bodyFrame = bodies_.at(record.body).object->transform();
        bool moved = MovedSince(joint->transform(), &bodyFrame, record.readAt);
        if (record.connected) {
            const Transform& connectedFrame = bodies_.at(record.connected).object->transform();
            // A connected body implies a connected object, and the check above has dropped those
            // that expired, so other is not null here.
            moved = moved || MovedSince(other->transform(), &connectedFrame, record.readAt);
        }
        if (!moved) continue;
        // An anchor on a part that moves on its body: a hook block on a luffing boom.
        record.readAt = Transform::Changes();
        // Both frames are worked out and sent together, even when only one side moved.
        const auto [frame, connectedFrame] = BodyFrames(record);
        world_.SetJointFrames(id, frame, connectedFrame);
    }
}

// The flag tells the component whether the joint broke under load or was simply taken away. An id
// without a record does nothing, so dropping twice is harmless.
void PhysicsSystem::DropJoint(PhysicsId id, bool broken) {
    const auto found = joints_.find(id);
    if (found == joints_.end()) return;
    world_.RemoveJoint(id);
    if (Joint* joint = found->second.component.get()) {
        joint->ReportState(false, broken);
        ids_.erase(joint);
    }
    joints_.erase(found);
}

void PhysicsSystem::DropJointsOf(PhysicsId body) {
    for (auto it = joints_.begin(); it != joints_.end();) {
        const PhysicsId id = it->first;
        const JointRecord& record = (it++)->second;
        // The id passed in must be a real body's: kNoPhysicsId would match every joint held to a
        // fixed point.
        if (record.body == body || record.connected == body) DropJoint(id, false);
    }
}

void PhysicsSystem::ReportJointBreaks() {
    // Dropped first, told after: a component told may connect or destroy anything.
    std::vector<std::pair<Handle<Joint>, Handle<GameObject>>> broke;
    for (PhysicsId id : world_.BrokenJoints()) {
        const auto found = joints_.find(id);
        if (found == joints_.end()) continue;
        // The handles are copied out first, as DropJoint erases the record they live in.
        broke.emplace_back(found->second.component, found->second.connectedObject);
        DropJoint(id, true);
    }
    for (const auto& entry : broke) {
        const auto& handle = entry.first;
        const auto& connected = entry.second;
        Joint* joint = handle.get();
        if (!joint) continue;
        // Handles rather than pointers, so that an object destroyed by the first receiver's
        // components reads as null when its turn comes. For a joint without a connected object the
        // second is null and skipped.
        const Handle<GameObject> receivers[] = {&joint->gameObject(), connected};
        for (const Handle<GameObject>& receiver : receivers) {
            GameObject* object = receiver.get();
            if (!object || !Present(*object)) continue;
            engine_.ForEachAwakeComponent(*object, [&](Component& component) {
                // Looked up anew for each component, since the one told before may have destroyed
                // the joint.
                if (Joint* still = handle.get()) component.OnJointBreak(*still);
            });
        }
    }
}

}  // namespace gw
