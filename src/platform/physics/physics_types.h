#pragma once
// The plain values of the physics layer: ids, descriptions of bodies, colliders and wheels,
// and what a step reports back. Nothing here knows Bullet, so a component layer can include
// it freely.
//
// Units are SI: metres, kilograms, seconds, newtons. Y is up and +Z is a body's forward, +X
// its right. Every object is named by a caller-chosen id (a component's handle, say); ids are
// unique per kind (bodies, colliders, wheels) and 0 means "none".

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/core/color.h"

namespace gw {

using PhysicsId = std::uint64_t;
inline constexpr PhysicsId kNoPhysicsId = 0;

struct Pose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

// Outcome of a call that can refuse its input. The message names the caller's object.
struct PhysicsStatus {
    std::string error;  // empty when the call was accepted
    bool ok() const { return error.empty(); }
};

enum class ShapeType { Box, Sphere, Capsule, Cylinder };
enum class Axis { X, Y, Z };

// A collider's shape in its own frame (the pose it is added with). Sizes are final world
// sizes: the caller folds any object scale in.
struct ColliderDesc {
    std::string name;  // used in error messages only
    ShapeType shape = ShapeType::Box;
    glm::vec3 center{0.0f};
    glm::vec3 size{1.0f};      // box: full edge lengths
    float radius = 0.5f;       // sphere, capsule, cylinder
    float height = 2.0f;       // capsule (end to end, caps included) and cylinder
    Axis direction = Axis::Y;  // capsule and cylinder axis
    bool isTrigger = false;
};

struct BodyDesc {
    std::string name;  // used in error messages only
    float mass = 1.0f;
    bool isKinematic = false;
    bool useGravity = true;
    glm::bvec3 freezeRotation{false};  // per world axis
    // In the body's frame; unset puts it at the volume centre of the body's solid colliders.
    std::optional<glm::vec3> centerOfMass;
    // Share of the speed lost per second, 0..1 (for small values about a drag coefficient).
    float linearDamping = 0.0f;
    float angularDamping = 0.05f;
};

enum class ForceMode {
    Force,          // newtons, over the next step
    Acceleration,   // m/s², over the next step, whatever the mass
    Impulse,        // N·s, at once
    VelocityChange  // m/s, at once, whatever the mass
};

// A suspended wheel of a body. It hangs from `position` (the suspension's top, in the body's
// frame) straight down the body's -Y, turns about the body's X axis and rolls along +Z.
struct WheelDesc {
    std::string name;  // used in error messages only
    glm::vec3 position{0.0f};
    float radius = 0.5f;
    float suspensionDistance = 0.3f;  // spring length at rest, with no load
    float spring = 35000.0f;          // N/m
    float damper = 4500.0f;           // N·s/m
    float forwardGrip = 1.0f;         // friction coefficient along the rolling direction
    float sidewaysGrip = 1.0f;        // friction coefficient across it
    bool steered = false;
    bool driven = false;
};

// A wheel's ground contact after the last step; all zeros when it touches nothing.
struct WheelHit {
    PhysicsId collider = kNoPhysicsId;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    // (wheel surface speed - ground speed) / max(|ground speed|, 1 m/s): 0 while the tyre
    // rolls, -1 when a locked wheel slides forwards (+1 backwards).
    float forwardSlip = 0.0f;
    // Slip angle in radians: sideways speed over max(|rolling speed|, 1 m/s), through atan.
    // Positive when the tyre slides towards the wheel's right.
    float sidewaysSlip = 0.0f;
};

// The driving model's numbers, read every step.
struct VehicleTuning {
    float enginePower = 0.0f;     // N of drive at full throttle, shared by the driven wheels
    float topSpeed = 0.0f;        // m/s, forwards and backwards
    float brakePower = 0.0f;      // N of hand brake, shared by the driven wheels
    float maxSteerAngle = 32.0f;  // degrees at standstill; less at speed
};

enum class ContactPhase { Enter, Stay, Exit };

// A trigger volume and another collider overlapping it (either may be a compound child).
// When both are triggers, `trigger` is the one with the lower id.
struct TriggerEvent {
    ContactPhase phase = ContactPhase::Enter;
    PhysicsId trigger = kNoPhysicsId;
    PhysicsId other = kNoPhysicsId;
    bool operator==(const TriggerEvent&) const = default;
};

struct ContactPoint {
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};   // from `other` towards `collider`
    float separation = 0.0f;  // negative while they interpenetrate
};

// Two solid colliders starting or ending a touch; `collider` has the lower id. An Exit has no
// points and no velocity.
struct CollisionEvent {
    ContactPhase phase = ContactPhase::Enter;
    PhysicsId collider = kNoPhysicsId;
    PhysicsId other = kNoPhysicsId;
    std::vector<ContactPoint> points;
    glm::vec3 relativeVelocity{0.0f};  // of `collider` against `other` at the contact

    // The same touch seen from `other`: sides swapped, normals and velocity reversed.
    CollisionEvent Mirrored() const;
};

// A line segment of the physics debug view, for the renderer to draw.
struct DebugLine {
    glm::vec3 from{0.0f};
    glm::vec3 to{0.0f};
    Color color;
};

}  // namespace gw
