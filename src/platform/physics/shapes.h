#pragma once
// Bullet shapes for collider descriptions, and the mass properties of a body made of them.

#include <memory>
#include <optional>
#include <vector>

#include <LinearMath/btTransform.h>

#include "platform/physics/physics_types.h"

class btCollisionShape;

namespace gw {

// The shape centred on its own origin; the description's centre is the caller's offset.
std::unique_ptr<btCollisionShape> MakeShape(const ColliderDesc& desc);
float ShapeVolume(const ColliderDesc& desc);

// A solid collider of a body, placed in the body's frame.
struct SolidPart {
    const btCollisionShape* shape = nullptr;
    btTransform frame;
    float volume = 0.0f;
};

struct MassProperties {
    glm::vec3 centerOfMass{0.0f};  // in the body's frame
    glm::vec3 inertia{0.0f};       // diagonal, about the centre of mass, in the body's axes
};

// The mass is shared by the parts in proportion to their volumes. A body without parts gets
// the inertia of a unit cube.
MassProperties ComputeMassProperties(float mass, const std::vector<SolidPart>& parts,
                                     const std::optional<glm::vec3>& centerOfMass);

}  // namespace gw
