/*
 * Turns collider descriptions into Bullet shapes and works out the centre of mass and inertia of a
 * body built from them. MakeShape and ShapeVolume branch on the same shape types and share the
 * capsule's cylinder length, so volume follows geometry. ComputeMassProperties relies on the
 * volume stored in each part and passes over the parts twice: the second pass needs the total
 * volume and the centre that come out of the first.
 */
#include "platform/physics/shapes.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btCylinderShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include <algorithm>

#include <glm/gtc/constants.hpp>

#include "platform/physics/bullet_math.h"

namespace gw {
namespace {

// A capsule shorter than its two caps is a sphere.
float CapsuleCylinderLength(const ColliderDesc& desc) {
    // Bullet measures a capsule between its cap centres, while desc.height runs from tip to tip:
    // height 2 with radius 0.5 gives 1, and height 0.8 with the same radius gives 0.
    return std::max(0.0f, desc.height - 2.0f * desc.radius);
}

std::unique_ptr<btCollisionShape> MakeCapsule(const ColliderDesc& desc) {
    const float length = CapsuleCylinderLength(desc);
    switch (desc.direction) {
        case Axis::X:
            return std::make_unique<btCapsuleShapeX>(desc.radius, length);
        case Axis::Z:
            return std::make_unique<btCapsuleShapeZ>(desc.radius, length);
        default:
            return std::make_unique<btCapsuleShape>(desc.radius, length);
    }
}

std::unique_ptr<btCollisionShape> MakeCylinder(const ColliderDesc& desc) {
    const float r = desc.radius;
    // Bullet takes half extents, so the half height goes in the slot of the cylinder's own axis
    // and the radius in the other two.
    const float half = desc.height * 0.5f;
    switch (desc.direction) {
        case Axis::X:
            return std::make_unique<btCylinderShapeX>(btVector3(half, r, r));
        case Axis::Z:
            return std::make_unique<btCylinderShapeZ>(btVector3(r, r, half));
        default:
            return std::make_unique<btCylinderShape>(btVector3(r, half, r));
    }
}

}  // namespace

std::unique_ptr<btCollisionShape> MakeShape(const ColliderDesc& desc) {
    switch (desc.shape) {
        case ShapeType::Sphere:
            return std::make_unique<btSphereShape>(desc.radius);
        case ShapeType::Capsule:
            return MakeCapsule(desc);
        case ShapeType::Cylinder:
            return MakeCylinder(desc);
        default:
            return std::make_unique<btBoxShape>(ToBullet(desc.size * 0.5f));
    }
}

float ShapeVolume(const ColliderDesc& desc) {
    const float pi = glm::pi<float>();
    const float r = desc.radius;
    const float ball = 4.0f / 3.0f * pi * r * r * r;
    switch (desc.shape) {
        case ShapeType::Sphere:
            return ball;
        case ShapeType::Capsule:
            // The two caps make one whole ball, and the cylinder between them adds the rest.
            return ball + pi * r * r * CapsuleCylinderLength(desc);
        case ShapeType::Cylinder:
            return pi * r * r * desc.height;
        default:
            return desc.size.x * desc.size.y * desc.size.z;
    }
}

MassProperties ComputeMassProperties(float mass, const std::vector<SolidPart>& parts,
                                     const std::optional<glm::vec3>& centerOfMass) {
    float totalVolume = 0.0f;
    btVector3 centroid(0, 0, 0);
    for (const SolidPart& part : parts) {
        totalVolume += part.volume;
        centroid += part.frame.getOrigin() * part.volume;
    }
    MassProperties result;
    // Returns ahead of the centroid division, which has no volume to divide by without parts. A
    // cube of side 1 has an inertia of mass / 6 about each axis: 12 gives 2.
    if (parts.empty()) {
        result.centerOfMass = centerOfMass.value_or(glm::vec3(0.0f));
        result.inertia = glm::vec3(mass / 6.0f);
        return result;
    }
    // A given centre replaces the centroid, and the inertia below is then taken about that point.
    result.centerOfMass = centerOfMass.value_or(ToGlm(centroid / totalVolume));
    const btVector3 com = ToBullet(result.centerOfMass);
    btVector3 inertia(0, 0, 0);
    for (const SolidPart& part : parts) {
        // Volumes of 1 and 3 split a mass of 8 into 2 and 6.
        const float partMass = mass * part.volume / totalVolume;
        btVector3 own;
        part.shape->calculateLocalInertia(partMass, own);
        const btMatrix3x3& basis = part.frame.getBasis();
        const btVector3 offset = part.frame.getOrigin() - com;
        for (int axis = 0; axis < 3; ++axis) {
            // The part's own inertia turned into the body's axes (diagonal terms only), plus
            // the parallel-axis share of its distance from the centre of mass.
            const btVector3 row = basis.getRow(axis);
            const btScalar turned = row.x() * row.x() * own.x() + row.y() * row.y() * own.y() +
                                    row.z() * row.z() * own.z();
            // The squared distance is from the axis, not from the centre: an offset of (3, 4, 0)
            // counts 16 for x, 9 for y and 25 for z, each times the part's mass.
            const btScalar shifted = partMass * (offset.length2() - offset[axis] * offset[axis]);
            inertia[axis] += turned + shifted;
        }
    }
    result.inertia = ToGlm(inertia);
    return result;
}

}  // namespace gw
