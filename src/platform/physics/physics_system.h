#pragma once
// The physics service: carries the scene's bodies, colliders, wheels and driving models into
// the physics world, steps it in the engine's fixed loop and brings the results back.
//
// Components join while they are active and enabled (from their OnEnable) and leave from
// their OnDisable; the service keeps its own lists and never looks through the scene.
// - A Rigidbody is a body at its object's pose; the colliders on its object and below it
//   (down to the next body) are one compound with it, each at its pose relative to the body.
// - A collider without a body is static; once its transform is moved (an arm part, a
//   bucket) it follows as a kinematic body and pushes what lies in its way.
// - A WheelCollider suspends the nearest body above it; a VehicleController drives it.
// - A Joint holds the body at or above it to another body or a fixed point (joint.h).
//
// Each step: the bodies' requests (velocity, forces), kinematic poses from the transforms,
// changed settings (isKinematic, mass, ...) and the driving values go in; after it, body
// poses go to the transforms, motion to the Rigidbody, ground contact to the wheels (and
// their wheel models), speed to the controller, and the touches to the components of both
// objects: OnTriggerEnter/Stay/Exit and OnCollisionEnter/Exit, on the collider's object and
// on its body's object, with the other collider. A collider that leaves ends its touches at
// once, so the other side hears Exit even when it was destroyed.

#include <cstdint>
#include <map>
#include <unordered_map>
#include <vector>

#include "platform/core/engine_system.h"
#include "platform/core/handle.h"
#include "platform/physics/component_descs.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/touch_book.h"

namespace gw {

class Collider;
class Component;
class Joint;
class Rigidbody;
class Transform;
class VehicleController;
class WheelCollider;

class PhysicsSystem : public EngineSystem {
  public:
    explicit PhysicsSystem(Engine& engine);
    ~PhysicsSystem() override;

    // What joins enters the world at the next step, once all of its object's components are
    // awake; what leaves goes at once.
    void Join(Rigidbody& body);
    void Join(Collider& collider);
    void Join(WheelCollider& wheel);
    void Join(VehicleController& vehicle);
    void Join(Joint& joint);
    void Leave(Rigidbody& body);
    void Leave(Collider& collider);
    void Leave(WheelCollider& wheel);
    void Leave(VehicleController& vehicle);
    void Leave(Joint& joint);

    void FixedStep(float dt) override;
    void OnObjectDestroyed(GameObject& object) override;
    // The object and the bodies below it take their transforms' poses and stop.
    void OnObjectTeleported(GameObject& object) override;
    // Through the object's Rigidbody, at the next step.
    bool SetVelocity(GameObject& object, glm::vec3 velocity) override;

    // The debug view: every collider's and wheel's outline while on.
    void SetDebugView(bool on) { world_.SetDebugView(on); }
    bool debugView() const { return world_.debugView(); }
    std::vector<DebugLine> DebugLines() const { return world_.DebugLines(); }

    // Pairs of colliders the last step tested for contact (see PhysicsWorld).
    int PairsTested() const { return world_.PairsTested(); }

    // The collider component behind a world id; null once it has gone.
    Collider* ColliderOf(PhysicsId collider) const;

  private:
    struct BodyRecord {
        Handle<Rigidbody> rigidbody;
        Handle<GameObject> object;
        BodySettings settings;
        Pose pose;  // kinematic: the last pose sent; dynamic: the last pose written
        // The transform's local values as last written, to notice a script moving it.
        glm::vec3 writtenPosition{0};
        glm::quat writtenRotation{1, 0, 0, 0};
        std::uint64_t writtenAt = 0;  // the transform's movedAt() just after, which skips the look
        std::uint64_t readAt = 0;     // Transform::Changes() when a kinematic pose was read
        bool wroteAsleep = false;     // the last pose and motion written were of a sleeping body

        // Remembers the transform as it stands now as the one the service wrote.
        void NoteWritten(const Transform& transform);
    };
    struct ColliderRecord {
        Handle<Collider> component;
        PhysicsId body = kNoPhysicsId;  // a Rigidbody's, or the follower's own
        // Kept for the walk of every step: the collider's own transform, and its Rigidbody's
        // object's while `body` is one (both live as long as the component and the body).
        const Transform* transform = nullptr;
        const Transform* bodyTransform = nullptr;
        bool follows = false;  // moved static: `body` is its own kinematic body
        bool inWorld = false;
        Pose pose;                 // in the body's frame, or in the world
        std::uint64_t readAt = 0;  // Transform::Changes() when `pose` was last read
    };
    struct WheelRecord {
        Handle<WheelCollider> component;
        PhysicsId body = kNoPhysicsId;  // none while no body is above it
    };
    struct VehicleRecord {
        Handle<VehicleController> component;
        PhysicsId body = kNoPhysicsId;
    };
    struct JointRecord {
        Handle<Joint> component;
        PhysicsId body = kNoPhysicsId;
        PhysicsId connected = kNoPhysicsId;  // none: a fixed point
        Handle<GameObject> connectedObject;  // null for the world
        Pose frame;                          // in the joint's object's frame
        Pose connectedFrame;  // in connectedObject's frame while it has a body, else the world's
        JointLimits limits;   // as last sent
        std::uint64_t readAt = 0;  // Transform::Changes() when the frames were last read
    };

    // Registration (physics_system.cpp).
    void AddPending();
    void AddBody(Rigidbody& rigidbody);
    void MarkBelow(const GameObject& object);
    void ResolveCollider(PhysicsId id, ColliderRecord& record);
    void ResolveWheel(PhysicsId id, WheelRecord& record);
    void ResolveVehicle(VehicleRecord& record);
    void ResolveMarked();
    PhysicsId BodyAbove(const GameObject& object) const;
    void DetachCollider(PhysicsId id, ColliderRecord& record);
    void RemoveColliderRecord(PhysicsId id);  // its component's id is already gone

    // The step (physics_step.cpp).
    void BeforeStep();
    void SyncBody(PhysicsId id, BodyRecord& record);
    // Out of the walk's way: most bodies ask for nothing in most steps.
    void PassRequests(PhysicsId id, Rigidbody& rigidbody);
    void SyncCollider(PhysicsId id, ColliderRecord& record);
    void MakeFollower(PhysicsId id, ColliderRecord& record, const Pose& to);
    void AfterStep();
    void WriteBody(PhysicsId id, BodyRecord& record);
    void ReportWheels();

    // Joints (physics_system_joints.cpp).
    void AddPendingJoints();
    void AddJoint(Joint& joint);
    void SyncJoints();
    // The frames in the bodies' frames, as the world takes them.
    std::pair<Pose, Pose> BodyFrames(const JointRecord& record) const;
    void DropJoint(PhysicsId id, bool broken);
    void DropJointsOf(PhysicsId body);
    void ReportJointBreaks();

    // Touches (physics_touches.cpp).
    void DeliverTouches();
    void Pass(ContactPhase phase, const ColliderTouch& touch, const CollisionEvent* collision);
    // Tells both sides; `seen` is the collision as `a` meets it.
    void TellBoth(ContactPhase phase, Collider& a, Collider& b, bool trigger,
                  const CollisionEvent* seen);
    void Tell(ContactPhase phase, Collider& self, Collider& other, bool trigger,
              const CollisionEvent* seen);

    Engine& engine_;
    PhysicsWorld world_;
    TouchBook touches_;
    PhysicsId nextBody_ = 1, nextCollider_ = 1, nextWheel_ = 1, nextVehicle_ = 1, nextJoint_ = 1;

    std::map<PhysicsId, BodyRecord> bodies_;  // ids in joining order: a repeatable world
    // The same records in id order as a flat list, for the walk of every step; made again
    // when a record comes or goes (the map's records never move).
    std::vector<std::pair<PhysicsId, BodyRecord*>> bodyWalk_;
    bool bodyWalkStale_ = false;
    std::map<PhysicsId, ColliderRecord> colliders_;
    // The same records in id order as a flat list, for the walk of every step; made again
    // when a record comes or goes (the map's records never move).
    std::vector<std::pair<PhysicsId, ColliderRecord*>> colliderWalk_;
    bool colliderWalkStale_ = false;
    std::map<PhysicsId, WheelRecord> wheels_;
    std::map<PhysicsId, VehicleRecord> vehicles_;
    std::map<PhysicsId, JointRecord> joints_;
    std::unordered_map<const Component*, PhysicsId> ids_;  // every kind's component -> its id

    // Joined since the last step.
    std::vector<Handle<Rigidbody>> pendingBodies_;
    std::vector<Handle<Collider>> pendingColliders_;
    std::vector<Handle<WheelCollider>> pendingWheels_;
    std::vector<Handle<VehicleController>> pendingVehicles_;
    std::vector<Handle<Joint>> pendingJoints_;
    // Registered ones whose body may have changed.
    std::vector<PhysicsId> markedColliders_, markedWheels_, markedVehicles_;
    // Parts of bodies moved by their objects this step, handed over in one go.
    std::vector<std::pair<PhysicsId, Pose>> movedParts_;
    bool warnedStep_ = false;
};

}  // namespace gw
