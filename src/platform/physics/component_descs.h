#pragma once
// How the scene components read in the physics world's terms: poses taken from the
// transforms, and the descriptions of bodies, colliders and wheels with the objects' scale
// folded in.
//
// Poses are composed from the local values along the parent chain, never read back from
// world matrices, so a pose that did not change compares equal bit for bit from step to step.

#include <cstdint>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/physics/physics_types.h"
#include "platform/physics/rigidbody.h"

namespace gw {

class Collider;
class Transform;
class WheelCollider;

// The object's pose in `frame`'s own (unscaled) frame, `frame` being the object itself or
// one of its ancestors; null gives the world pose.
Pose PoseIn(const Transform& object, const Transform* frame = nullptr);
// Whether PoseIn(object, frame) may differ from what it gave when Transform::Changes() read
// `since`: a transform between the object and the frame changed, or the scale of the frame.
// Costs a walk up the parents without any arithmetic, so standing colliders cost next to
// nothing a step.
bool MovedSince(const Transform& object, const Transform* frame, std::uint64_t since);
inline bool SamePose(const Pose& a, const Pose& b) {
    return a.position == b.position && a.rotation == b.rotation;
}

// A body's settings as the game may change them at run time.
struct BodySettings {
    float mass = 1;
    bool isKinematic = false;
    bool useGravity = true;
    bool freezeRotation = false;
    glm::vec3 centerOfMass{0};
    float drag = 0;
    float angularDrag = 0;
    bool operator==(const BodySettings&) const = default;
};

inline BodySettings SettingsOf(const Rigidbody& body) {
    return {body.mass,         body.isKinematic, body.useGravity, body.freezeRotation,
            body.centerOfMass, body.drag,        body.angularDrag};
}
BodyDesc DescribeBody(const BodySettings& settings, const std::string& name);
ColliderDesc DescribeCollider(const Collider& collider);
// `body` is the transform of the wheel's body.
WheelDesc DescribeWheel(const WheelCollider& wheel, const Transform& body);

}  // namespace gw
