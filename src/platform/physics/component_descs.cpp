/*
 * Translates scene components into the plain descriptions the physics world takes, with object
 * scale folded into sizes and offsets. Wheels get their position from the same parent walk that
 * composes poses, while a collider's description holds only its scaled centre and size, so its
 * pose is asked for separately. The move check follows the same chain and must change along with
 * that walk.
 */
#include "platform/physics/component_descs.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/cylinder_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/physics/wheel_collider.h"

namespace gw {
namespace {

// A drag of d slows a body by the factor e^-d per second; the world wants the share of speed
// lost per second, which is about d for small values and never reaches 1.
float DampingFor(float drag) {
    // Drag 1 gives about 0.63; negative drag counts as 0, so it never adds speed.
    return 1.0f - std::exp(-std::max(drag, 0.0f));
}

}  // namespace

Pose PoseIn(const Transform& object, const Transform* frame) {
    // Without this the walk would start above the frame, miss it and run on to the root.
    if (&object == frame) return {};
    glm::vec3 position = object.localPosition();
    glm::quat rotation = object.localRotation();
    for (const Transform* t = object.parent(); t && t != frame; t = t->parent()) {
        // Scale, then rotate, then shift: a child at x = 1 under an unrotated parent at x = 10
        // with scale 2 lands at 12.
        position = t->localPosition() + t->localRotation() * (t->localScale() * position);
        rotation = t->localRotation() * rotation;
    }
    // The frame's children are placed in its scaled space.
    if (frame) position *= frame->lossyScale();
    return {position, rotation};
}

bool MovedSince(const Transform& object, const Transform* frame, std::uint64_t since) {
    const Transform* t = &object;
    for (; t && t != frame; t = t->parent()) {
        if (t->movedAt() > since) return true;
    }
    // Goes on from the frame itself: up here only scale matters, since a plain move of the frame
    // carries the object along. With a null frame nothing is left to walk.
    for (; t; t = t->parent()) {
        if (t->scaledAt() > since) return true;
    }
    return false;
}

BodyDesc DescribeBody(const BodySettings& settings, const std::string& name) {
    BodyDesc desc;
    desc.name = name;
    desc.mass = settings.mass;
    desc.isKinematic = settings.isKinematic;
    desc.useGravity = settings.useGravity;
    desc.freezeRotation = glm::bvec3(settings.freezeRotation);
    desc.centerOfMass = settings.centerOfMass;
    desc.linearDamping = DampingFor(settings.drag);
    desc.angularDamping = DampingFor(settings.angularDrag);
    return desc;
}

ColliderDesc DescribeCollider(const Collider& collider) {
    const glm::vec3 scale = collider.transform().lossyScale();
    const glm::vec3 size = glm::abs(scale);
    ColliderDesc desc;
    desc.name = collider.gameObject().path();
    // The centre keeps the scale's sign while sizes drop it: x scale -2 takes a centre of 0.5 to
    // -1 and a box width of 1 to 2.
    desc.center = collider.center * scale;
    desc.isTrigger = collider.isTrigger;
    // Round shapes stand along Y and stay round: the larger sideways scale wins.
    const float across = std::max(size.x, size.z);
    // The casts below rely on shape() naming the collider's real class.
    switch (collider.shape()) {
        case ColliderShape::Box:
            desc.shape = ShapeType::Box;
            desc.size = static_cast<const BoxCollider&>(collider).size * size;
            break;
        case ColliderShape::Sphere:
            desc.shape = ShapeType::Sphere;
            desc.radius =
                static_cast<const SphereCollider&>(collider).radius * std::max(across, size.y);
            break;
        case ColliderShape::Capsule: {
            const auto& capsule = static_cast<const CapsuleCollider&>(collider);
            desc.shape = ShapeType::Capsule;
            desc.radius = capsule.radius * across;
            // Height includes the round ends, so it can't fall below the diameter: radius 0.5 and
            // height 2 at scale (3, 1, 1) give radius 1.5 and height 3.
            desc.height = std::max(capsule.height * size.y, 2 * desc.radius);
            break;
        }
        case ColliderShape::Cylinder: {
            const auto& cylinder = static_cast<const CylinderCollider&>(collider);
            desc.shape = ShapeType::Cylinder;
            desc.radius = cylinder.radius * across;
            desc.height = cylinder.height * size.y;
            break;
        }
    }
    return desc;
}

WheelDesc DescribeWheel(const WheelCollider& wheel, const Transform& body) {
    WheelDesc desc;
    desc.name = wheel.gameObject().path();
    // The body must be the wheel's own object or an ancestor; its scale goes into the position,
    // but radius and suspension distance pass unscaled.
    desc.position = PoseIn(wheel.transform(), &body).position;
    desc.radius = wheel.radius;
    desc.suspensionDistance = wheel.suspensionDistance;
    desc.spring = wheel.spring;
    desc.damper = wheel.damper;
    desc.forwardGrip = wheel.forwardFriction;
    desc.sidewaysGrip = wheel.sidewaysFriction;
    desc.steered = wheel.steer;
    desc.driven = wheel.motor;
    return desc;
}

}  // namespace gw
