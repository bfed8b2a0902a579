// PhysicsWorld: joints, as Bullet constraints between a body and another body or the world.

#include <BulletDynamics/ConstraintSolver/btConeTwistConstraint.h>
#include <BulletDynamics/ConstraintSolver/btFixedConstraint.h>
#include <BulletDynamics/ConstraintSolver/btGeneric6DofSpring2Constraint.h>
#include <BulletDynamics/ConstraintSolver/btHingeConstraint.h>
#include <BulletDynamics/ConstraintSolver/btPoint2PointConstraint.h>

#include <algorithm>
#include <cmath>

#include "platform/physics/input_checks.h"
#include "platform/physics/joint_checks.h"
#include "platform/physics/joint_records.h"
#include "platform/physics/physics_records.h"
#include "platform/physics/rope_constraint.h"

namespace gw {
namespace {

// Keeps each joint as a description with a Bullet constraint built from it, and leaves the
// constraint in Bullet's world only while the joint is whole and its bodies are there too.
// PlaceJoint builds the constraint or moves its frames; SyncJoint compares whether it should be in
// the world with whether it is, and adds or removes it. A joint is placed before it is synced,
// since SyncJoint hands over the constraint as it stands. Breaking and removal both go through
// LetGo, so Bullet has let the constraint go before it is destroyed.
constexpr const char* kJoint = "Joint";

// A body on a joint moves slowly at the ends of its swing, and Bullet puts a body to sleep
// after two seconds below its thresholds (0.8 m/s, 1 rad/s): a load swinging gently would
// stop in mid-air, askew. Held, a body sleeps only once it hangs still.
constexpr btScalar kHeldSleepingSpeed = 0.05f;  // m/s, and rad/s

btScalar Radians(float degrees) {
    return static_cast<btScalar>(degrees) * SIMD_RADS_PER_DEG;
}

// Bullet's hinge turns about its frames' Z; ours turn about X.
btTransform HingeFrame(const btTransform& frame) {
    // Multiplied on the right, the quarter turn happens in the frame's own axes: Bullet's Z (0, 0,
    // 1) lands on our X (1, 0, 0), and the origin stays put.
    return frame * btTransform(btQuaternion(btVector3(0, 1, 0), SIMD_HALF_PI));
}

// A Bullet frame is placed about the centre of mass; the world's frame for no body.
btTransform BulletFrame(const btTransform& centreOffset, const Pose& frame) {
    // The offset goes on the left, so it shifts along the body's axes, not the joint's. With the
    // centre of mass at height 0.4, a frame at height 1 ends up 0.6 above the centre.
    return centreOffset * ToBullet(frame);
}

// MakeConstraint picks the ball's kind by this and ApplyLimits checks against it; if the two
// disagreed, each change of limits would rebuild the constraint.
bool BallNeedsCone(const JointDesc& desc) {
    return desc.type == JointType::Ball && desc.limits.ballLimited;
}

// Within Bullet's kinds, the limits go in place; false when they need another kind.
bool ApplyLimits(btTypedConstraint& constraint, const JointDesc& desc) {
    const JointLimits& limits = desc.limits;
    switch (desc.type) {
        case JointType::Hinge: {
            // The casts here are unchecked: they hold because MakeConstraint chose the class from
            // the same desc.type, which must not change while the constraint lives.
            auto& hinge = static_cast<btHingeConstraint&>(constraint);
            // A low stop above the high one leaves Bullet's hinge free.
            if (limits.hingeLimited) {
                hinge.setLimit(Radians(limits.minAngle), Radians(limits.maxAngle));
            } else {
                // Set outright rather than skipped, so that a hinge which had stops loses them.
                hinge.setLimit(1, -1);
            }
            return true;
        }
        case JointType::Ball: {
            // The constraint is asked what it is, since desc already carries the new limits.
            // Turning limits on finds a point joint where a cone is needed and gives false;
            // changing a limited ball's angles finds a cone and goes on.
            const bool cone = constraint.getConstraintType() == CONETWIST_CONSTRAINT_TYPE;
            if (cone != BallNeedsCone(desc)) return false;
            if (cone) {
                // One angle serves both swing directions, which makes the cone round.
                const btScalar swing = Radians(limits.swingLimit);
                static_cast<btConeTwistConstraint&>(constraint)
                    .setLimit(swing, swing, Radians(limits.twistLimit));
            }
            return true;
        }
        case JointType::Rope:
            static_cast<RopeConstraint&>(constraint).setLength(limits.length);
            return true;
        case JointType::Fixed:
            return true;
    }
    return true;
}

void ApplyFrames(btTypedConstraint& constraint, JointType type, const btTransform& a,
                 const btTransform& b) {
    if (type == JointType::Hinge) {
        static_cast<btHingeConstraint&>(constraint).setFrames(HingeFrame(a), HingeFrame(b));
    } else if (type == JointType::Rope) {
        static_cast<RopeConstraint&>(constraint).setFrames(a, b);
    } else if (constraint.getConstraintType() == POINT2POINT_CONSTRAINT_TYPE) {
        auto& ball = static_cast<btPoint2PointConstraint&>(constraint);
        // A plain ball has only points, so the frames' rotations count for nothing here. They
        // matter once limits make it a cone, which is built from the full frames in the
        // description.
        ball.setPivotA(a.getOrigin());
        ball.setPivotB(b.getOrigin());
    } else if (constraint.getConstraintType() == CONETWIST_CONSTRAINT_TYPE) {
        static_cast<btConeTwistConstraint&>(constraint).setFrames(a, b);
    } else {
        // The fixed joint is a six-axis joint.
        static_cast<btGeneric6DofSpring2Constraint&>(constraint).setFrames(a, b);
    }
}

// Break force becomes an impulse per step: at 0.02 s, 5000 N gives a threshold of 100 N·s. An
// infinite force is swapped for Bullet's own infinity, which is a finite number.
std::unique_ptr<btTypedConstraint> MakeConstraint(const JointDesc& desc, btRigidBody& a,
                                                  btRigidBody& b, const btTransform& frameA,
                                                  const btTransform& frameB) {
    std::unique_ptr<btTypedConstraint> made;
    switch (desc.type) {
        case JointType::Fixed:
            made = std::make_unique<btFixedConstraint>(a, b, frameA, frameB);
            break;
        case JointType::Hinge:
            made =
                std::make_unique<btHingeConstraint>(a, b, HingeFrame(frameA), HingeFrame(frameB));
            break;
        case JointType::Ball:
            if (BallNeedsCone(desc)) {
                made = std::make_unique<btConeTwistConstraint>(a, b, frameA, frameB);
            } else {
                made = std::make_unique<btPoint2PointConstraint>(a, b, frameA.getOrigin(),
                                                                 frameB.getOrigin());
            }
            break;
        case JointType::Rope:
            made = std::make_unique<RopeConstraint>(a, b, frameA, frameB);
            break;
    }
    // Bullet weighs each held direction's impulse in a step against the threshold.
    made->setBreakingImpulseThreshold(
        std::isinf(desc.breakForce) ? SIMD_INFINITY : desc.breakForce * PhysicsWorld::kFixedStep);
    // The result can be ignored: the ball's kind was just chosen by the same test. A rope gets its
    // length here, as its constructor is not given one.
    ApplyLimits(*made, desc);
    return made;
}

}  // namespace

// Every check comes before joints_ is touched, so a refused joint leaves nothing behind.
PhysicsStatus PhysicsWorld::AddJoint(PhysicsId id, const JointDesc& desc) {
    if (std::string problem = NewIdProblem(kJoint, desc.name, id, FindJoint(id));
        !problem.empty()) {
        return Refuse(problem);
    }
    if (std::string problem = JointProblem(desc); !problem.empty()) return Refuse(problem);
    if (!FindBody(desc.body)) return Refuse(NoSuchBodyProblem(kJoint, desc.name, desc.body));
    if (desc.connectedBody != kNoPhysicsId && !FindBody(desc.connectedBody)) {
        return Refuse(NoSuchBodyProblem(kJoint, desc.name, desc.connectedBody));
    }
    if (desc.connectedBody == desc.body) {
        return Refuse("Joint '" + desc.name + "': both ends are on body " +
                      std::to_string(desc.body) +
                      "; a joint holds two bodies together, or one to the world");
    }
    auto joint = std::make_unique<Joint>();
    joint->desc = desc;
    Joint& added = *joint;
    // The joint must be in the map before SyncJoint, which searches joints_ to learn which bodies
    // are held. The reference stays good, because only the pointer moves.
    joints_[id] = std::move(joint);
    PlaceJoint(added);
    // If an end is not in the world yet, the joint is still accepted and waits for SyncJointsOf to
    // bring it in.
    SyncJoint(added);
    return {};
}

void PhysicsWorld::RemoveJoint(PhysicsId id) {
    Joint* joint = FindJoint(id);
    if (!joint) return;
    // Bullet's world keeps a plain pointer to the constraint, so it has to be taken out before the
    // erase destroys it.
    LetGo(*joint);
    joints_.erase(id);
}

void PhysicsWorld::SetJointFrames(PhysicsId id, const Pose& frame, const Pose& connectedFrame) {
    Joint* joint = FindJoint(id);
    // Both frames pass or neither is stored, so a joint never has one new end and one old.
    if (!joint || !AcceptFinite(IsFinite(frame) && IsFinite(connectedFrame), kJoint,
                                joint->desc.name, "frame")) {
        return;
    }
    joint->desc.frame = frame;
    joint->desc.connectedFrame = connectedFrame;
    PlaceJoint(*joint);
    WakeJoint(*joint);
}

PhysicsStatus PhysicsWorld::SetJointLimits(PhysicsId id, const JointLimits& limits) {
    Joint* joint = FindJoint(id);
    if (!joint) return {};
    if (std::string problem = JointLimitsProblem(joint->desc.type, joint->desc.name, limits);
        !problem.empty()) {
        return Refuse(problem);
    }
    // Stored first, because ApplyLimits and a rebuild both read the limits from the description.
    joint->desc.limits = limits;
    if (!ApplyLimits(*joint->constraint, joint->desc)) {
        // A ball with limits is another kind of Bullet joint than one without.
        if (joint->inWorld) bullet_->world.removeConstraint(joint->constraint.get());
        // Cleared so that SyncJoint sees a difference and adds the new constraint; left true, it
        // would return early. A broken joint stays out even after a rebuild, since its broken flag
        // is kept.
        joint->inWorld = false;
        joint->constraint.reset();
        PlaceJoint(*joint);
        SyncJoint(*joint);
    }
    WakeJoint(*joint);
    return {};
}

// A joint that broke stays in the map until it is removed, so it can still be asked about; an
// unknown id counts as not broken.
bool PhysicsWorld::JointBroken(PhysicsId id) const {
    const Joint* joint = FindJoint(id);
    return joint && joint->broken;
}

PhysicsWorld::Joint* PhysicsWorld::FindJoint(PhysicsId id) const {
    auto found = joints_.find(id);
    return found == joints_.end() ? nullptr : found->second.get();
}

void PhysicsWorld::SyncJoint(Joint& joint) {
    const Body* body = FindBody(joint.desc.body);
    const Body* connected = FindBody(joint.desc.connectedBody);
    const bool wanted =
        !joint.broken && body && body->inWorld &&
        (joint.desc.connectedBody == kNoPhysicsId || (connected && connected->inWorld));
    // Calls that change nothing end here, without touching thresholds or waking a body.
    if (wanted == joint.inWorld) return;
    if (wanted) {
        // Bodies joined to each other stop colliding unless asked; the world has nothing to
        // collide with.
        const bool apart = !joint.desc.enableCollision && connected;
        bullet_->world.addConstraint(joint.constraint.get(), apart);
    } else {
        bullet_->world.removeConstraint(joint.constraint.get());
    }
    // Updated before the search below, so that this joint counts by its new state.
    joint.inWorld = wanted;
    // No body is made from this; it only supplies Bullet's default thresholds to go back to.
    const btRigidBody::btRigidBodyConstructionInfo usual(0, nullptr, nullptr);
    for (PhysicsId end : {joint.desc.body, joint.desc.connectedBody}) {
        Body* held = FindBody(end);
        if (!held) continue;
        // Another joint may still hold the body: of two, losing one keeps the low thresholds, and
        // losing both restores the defaults.
        const bool holding = std::any_of(joints_.begin(), joints_.end(), [end](const auto& entry) {
            return entry.second->inWorld && entry.second->Holds(end);
        });
        held->rigid->setSleepingThresholds(
            holding ? kHeldSleepingSpeed : usual.m_linearSleepingThreshold,
            holding ? kHeldSleepingSpeed : usual.m_angularSleepingThreshold);
    }
    // Whatever a joint held starts to move when it comes or goes, asleep or not.
    WakeJoint(joint);
}

void PhysicsWorld::LetGo(Joint& joint) {
    // Set before the sync, which decides by it. From then on the joint is not wanted however its
    // bodies stand, so their return to the world does not bring it back.
    joint.broken = true;
    SyncJoint(joint);
}

void PhysicsWorld::WakeJoint(const Joint& joint) {
    for (PhysicsId id : {joint.desc.body, joint.desc.connectedBody}) {
        if (Body* body = FindBody(id); body && body->inWorld && !body->kinematic()) {
            // The true forces activation past Bullet's own test for static and kinematic bodies,
            // which is why kinematic ones are left out above.
            body->rigid->activate(true);
        }
    }
}

// The joint's first body must exist, as it is read without a test; the connected one may be
// absent, and then Bullet's shared fixed body stands in and the connected frame is a world pose.
void PhysicsWorld::PlaceJoint(Joint& joint) {
    const Body* body = FindBody(joint.desc.body);
    const Body* connected = FindBody(joint.desc.connectedBody);
    const btTransform a = BulletFrame(Translation(-body->centerOfMass), joint.desc.frame);
    const btTransform b =
        BulletFrame(connected ? Translation(-connected->centerOfMass) : btTransform::getIdentity(),
                    joint.desc.connectedFrame);
    if (!joint.constraint) {
        btRigidBody& other = connected ? *connected->rigid : btTypedConstraint::getFixedBody();
        joint.constraint = MakeConstraint(joint.desc, *body->rigid, other, a, b);
    } else {
        ApplyFrames(*joint.constraint, joint.desc.type, a, b);
    }
}

// Goes by the body's inWorld flag, so call it once that flag has its new value.
void PhysicsWorld::SyncJointsOf(PhysicsId body) {
    for (auto& [id, joint] : joints_) {
        if (joint->Holds(body)) SyncJoint(*joint);
    }
}

void PhysicsWorld::RemoveJointsOf(PhysicsId body) {
    for (auto it = joints_.begin(); it != joints_.end();) {
        if (!it->second->Holds(body)) {
            ++it;
            continue;
        }
        // Let go while still in the map, so the body at the other end gets its thresholds back and
        // wakes: a load hung from the removed body falls.
        LetGo(*it->second);
        it = joints_.erase(it);
    }
}

// Needed when a body's centre of mass shifts, since Bullet's frames are measured from it. Left
// alone, a centre raised by 0.2 would carry the joint's anchor up by 0.2 too.
void PhysicsWorld::PlaceJointsOf(PhysicsId body) {
    for (auto& [id, joint] : joints_) {
        if (joint->Holds(body)) PlaceJoint(*joint);
    }
}

// The list is started afresh on each call. LetGo clears inWorld, so a break is listed once, and it
// erases nothing, so the loop over the map can go on.
void PhysicsWorld::CollectBrokenJoints() {
    brokenJoints_.clear();
    for (auto& [id, joint] : joints_) {
        // Bullet switches a joint off in the step whose impulse passed its threshold.
        if (!joint->inWorld || joint->constraint->isEnabled()) continue;
        LetGo(*joint);
        brokenJoints_.push_back(id);
    }
}

}  // namespace gw
