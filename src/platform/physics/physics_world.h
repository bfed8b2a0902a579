#pragma once
// The rigid-body world: Bullet stepped at a fixed 0.02 s with gravity -9.81 on Y.
//
// Everything in it is named by the caller's ids (see physics_types.h), so a component layer
// maps its Rigidbody, collider and wheel components onto it one to one:
// - a body (mass, kinematic flag, frozen rotation, centre of mass) is made of the solid
//   colliders attached to it, one compound whose children keep their own ids;
// - a collider without a body is static; a trigger reports overlaps instead of colliding;
// - a kinematic body goes where its owner puts it (MoveKinematic) and pushes dynamic ones;
// - wheels suspend a body; Move and the tuning drive it;
// - joints hold a body to another or to a point of the world (see joint_types.h).
//
// One build gives the same poses for the same calls, bit for bit: nothing is random, and
// everything is visited in id order. Unknown ids are ignored by every call (reads give
// zeros), so a caller never has to guard against something already removed.

#include <map>
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "platform/physics/contact_tracker.h"
#include "platform/physics/joint_types.h"
#include "platform/physics/physics_types.h"

class btCollisionObject;
class btDynamicsWorld;
class btTransform;

namespace gw {

struct SolidPart;
struct VehicleWheel;

class PhysicsWorld {
  public:
    static constexpr float kFixedStep = 0.02f;
    static constexpr float kGravity = -9.81f;

    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // One fixed step. Queued forces and vehicle inputs are applied just before it (inside
    // Bullet's step), then bodies move, then this step's events replace the last step's.
    void Step();

    // Bodies. The pose is the body's own frame (its object's), not its centre of mass.
    PhysicsStatus AddBody(PhysicsId body, const BodyDesc& desc, const Pose& pose);
    PhysicsStatus SetBodyDesc(PhysicsId body, const BodyDesc& desc);
    // Its colliders stay, as static ones where they are; its wheels go.
    void RemoveBody(PhysicsId body);
    // A disabled body and its colliders leave the simulation (their touches end).
    void SetBodyEnabled(PhysicsId body, bool enabled);
    Pose BodyPose(PhysicsId body) const;
    // Resting and left out of the step (it wakes when touched, pushed or moved by hand):
    // its pose and its zero velocity stay as they are.
    bool Sleeping(PhysicsId body) const;
    // Back into the step, as if touched; it falls asleep again once it has rested a while.
    void WakeUp(PhysicsId body);
    // Puts the body there at once, with no velocity from the jump.
    void SetBodyPose(PhysicsId body, const Pose& pose);
    // A kinematic body travels there during the next step and pushes what is in its way.
    // Other bodies are put there as by SetBodyPose.
    void MoveKinematic(PhysicsId body, const Pose& pose);
    glm::vec3 Velocity(PhysicsId body) const;
    void SetVelocity(PhysicsId body, glm::vec3 velocity);
    glm::vec3 AngularVelocity(PhysicsId body) const;  // radians per second, world axes
    void SetAngularVelocity(PhysicsId body, glm::vec3 velocity);
    // Queued for the next step through the centre of mass; kinematic bodies ignore it.
    void AddForce(PhysicsId body, glm::vec3 force, ForceMode mode = ForceMode::Force);

    // Colliders. `pose` is the collider's frame in its body's frame, or in the world when
    // `body` is kNoPhysicsId; the shape sits at desc.center in that frame.
    PhysicsStatus AddCollider(PhysicsId collider, const ColliderDesc& desc, PhysicsId body,
                              const Pose& pose);
    void RemoveCollider(PhysicsId collider);
    void SetColliderEnabled(PhysicsId collider, bool enabled);
    void SetColliderPose(PhysicsId collider, const Pose& pose);
    // Several at once: a body rebuilds its compound once, however many of its parts moved.
    void SetColliderPoses(std::span<const std::pair<PhysicsId, Pose>> moves);

    // Wheels and the driving model. A body's first wheel makes it a vehicle.
    PhysicsStatus AddWheel(PhysicsId wheel, PhysicsId body, const WheelDesc& desc);
    void RemoveWheel(PhysicsId wheel);
    WheelHit GetWheelHit(PhysicsId wheel) const;
    // The wheel's centre and turn (steering and rolling) in the world, for its mesh.
    Pose WheelPose(PhysicsId wheel) const;
    // Degrees, positive to the right; the steering turns at a limited rate.
    float WheelSteerAngle(PhysicsId wheel) const;
    // Revolutions per minute, positive rolling forwards; 0 while locked.
    float WheelRpm(PhysicsId wheel) const;
    // Kept and applied before every following step until the next call.
    void Move(PhysicsId body, float throttle, float steering, bool handBrake);
    void SetVehicleTuning(PhysicsId body, const VehicleTuning& tuning);
    // Speed along the body's +Z, m/s; negative when going backwards.
    float ForwardSpeed(PhysicsId body) const;

    // Joints, holding from the next step on. A joint pauses while either body is disabled
    // and goes with either body's removal; removing one wakes both bodies.
    PhysicsStatus AddJoint(PhysicsId joint, const JointDesc& desc);
    void RemoveJoint(PhysicsId joint);
    // The frames again, in the same frames as the desc's: a part carrying an anchor moved.
    void SetJointFrames(PhysicsId joint, const Pose& frame, const Pose& connectedFrame);
    // A hoist paying out rope, a hinge's stops moved: at once, waking the bodies.
    PhysicsStatus SetJointLimits(PhysicsId joint, const JointLimits& limits);
    // A joint that had to hold more than its break force let go: it holds nothing and stays
    // broken until removed. BrokenJoints lists the last step's breaks, in id order.
    bool JointBroken(PhysicsId joint) const;
    const std::vector<PhysicsId>& BrokenJoints() const { return brokenJoints_; }

    // The last step's events. Touches ended between steps (a collider removed or disabled)
    // are reported first in the next step's lists.
    const std::vector<TriggerEvent>& TriggerEvents() const { return contacts_.triggerEvents(); }
    const std::vector<CollisionEvent>& CollisionEvents() const {
        return contacts_.collisionEvents();
    }

    // The bodies the last step stirred, in id order: every one but those asleep through the
    // whole of it, which stay exactly as they were (pose, zero motion).
    const std::vector<PhysicsId>& StirredBodies() const { return stirred_; }

    // How many pairs of colliders the last step tested for contact: only pairs with something
    // awake on one side, so what rests or stands costs nothing there.
    int PairsTested() const { return pairsTested_; }

    // The debug view: outlines of every collider and wheel in the simulation, while on.
    void SetDebugView(bool on) { debugView_ = on; }
    bool debugView() const { return debugView_; }
    std::vector<DebugLine> DebugLines() const;

  private:
    struct Bullet;
    struct Body;
    struct Collider;
    struct Joint;

    static void PreTick(btDynamicsWorld* world, float step);
    void PreStep();
    Body* FindBody(PhysicsId body) const;
    void ListBodies();
    Collider* FindCollider(PhysicsId collider) const;
    Body* WheelBody(PhysicsId wheel) const;
    const VehicleWheel* FindWheel(PhysicsId wheel) const;
    PhysicsStatus Refuse(const std::string& problem) const;

    void RebuildBody(Body& body);
    // The enabled compound parts of a body in their places, and their ids in the same order.
    std::vector<SolidPart> CompoundParts(const Body& body, std::vector<PhysicsId>& ids) const;
    // After parts of a body moved and nothing else changed: the same compound, parts placed.
    void MoveCompoundParts(Body& body);
    // Drops every contact point the body's pairs hold, for the next step to find them anew.
    void ForgetContactPoints(const Body& body);
    // Puts the centre of mass where the body's frame says, with the inertia it now has.
    void PlaceCentre(Body& body, const btTransform& frame);
    void EnterWorld(Body& body);
    void LeaveWorld(Body& body);
    void UpdateActivation(Body& body);
    void ReplaceVehicle(Body& body, std::vector<VehicleWheel> wheels);
    void MakeOwnObject(Collider& collider);
    void SyncOwnObject(Collider& collider);
    void PlaceOwnObject(Collider& collider);
    void WakeBodiesAround(const btCollisionObject& object);
    // Joints (physics_joints.cpp): in Bullet's world exactly while both bodies are.
    Joint* FindJoint(PhysicsId joint) const;
    void SyncJoint(Joint& joint);
    // Out of Bullet's world for good, and its bodies woken; a removed or broken joint.
    void LetGo(Joint& joint);
    void SyncJointsOf(PhysicsId body);
    void RemoveJointsOf(PhysicsId body);
    // Bullet holds the frames about the centres of mass, which move as compounds change;
    // the first placing makes Bullet's joint.
    void PlaceJoint(Joint& joint);
    void PlaceJointsOf(PhysicsId body);
    void WakeJoint(const Joint& joint);
    void CollectBrokenJoints();

    std::unique_ptr<Bullet> bullet_;
    ContactTracker contacts_;
    std::map<PhysicsId, std::unique_ptr<Body>> bodies_;
    // The same bodies in id order as a flat list, for the walks of every step; made again
    // when a body comes or goes.
    std::vector<Body*> bodyWalk_;
    std::vector<PhysicsId> stirred_;
    std::map<PhysicsId, std::unique_ptr<Collider>> colliders_;
    std::map<PhysicsId, PhysicsId> wheelBodies_;  // wheel -> its body
    std::map<PhysicsId, std::unique_ptr<Joint>> joints_;
    std::vector<PhysicsId> brokenJoints_;
    int pairsTested_ = 0;
    bool debugView_ = false;
};

}  // namespace gw
