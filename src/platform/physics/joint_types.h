#pragma once
// The plain values of joints between bodies (no Bullet here, like physics_types.h).
//
// A joint holds a body to another body, or to a fixed point of the world. It has a frame on
// each side, in that side's body frame (in the world when there is no connected body); the
// frame's origin is the anchor and its X axis the joint's axis: the hinge's pin, the ball's
// cone, the rope's line. The two frames lie on each other when the joint is made, except a
// rope's, whose connected frame lies `length` along the axis.

#include <limits>
#include <string>

#include "platform/physics/physics_types.h"

namespace gw {

enum class JointType {
    Fixed,  // holds the two frames on each other: a grabbed load
    Hinge,  // turns about the axis only: a trailer's hitch pin, a boom's foot
    Ball,   // turns every way about the anchor: a hook, a ball hitch
    Rope,   // turns every way, and the anchors come at most `length` apart along the axis
};

// How far a joint lets its body go; read again whenever it changes. Angles in degrees.
struct JointLimits {
    // Hinge: the turn of the body against the connected one about the axis, right-handed.
    bool hingeLimited = false;
    float minAngle = 0.0f;  // -180 .. maxAngle
    float maxAngle = 0.0f;  // minAngle .. 180
    // Ball: how far the axis may swing off its first direction, and turn about itself.
    bool ballLimited = false;
    float swingLimit = 180.0f;  // 0 .. 180
    float twistLimit = 180.0f;  // 0 .. 180, each way
    // Rope: the most the anchors may lie apart along the axis (metres); slack below it.
    float length = 1.0f;
    bool operator==(const JointLimits&) const = default;
};

struct JointDesc {
    std::string name;  // used in messages only
    JointType type = JointType::Fixed;
    PhysicsId body = kNoPhysicsId;
    PhysicsId connectedBody = kNoPhysicsId;  // none: the world
    Pose frame;                              // in the body's frame
    Pose connectedFrame;                     // in the connected body's frame, or the world's
    JointLimits limits;
    // The most it holds, in newtons along any held direction (newton-metres about one);
    // beyond it the joint breaks in that step.
    float breakForce = std::numeric_limits<float>::infinity();
    bool enableCollision = false;  // whether the two bodies still collide with each other
};

}  // namespace gw
