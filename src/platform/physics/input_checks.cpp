/*
 * Checks descriptions, ids and poses and words their faults, stopping at the first one found. The
 * Problem functions only build text and change nothing; where one also makes the check, an empty
 * result means accepted. AcceptFinite instead logs the warning itself and hands the verdict back,
 * so its caller can drop the call. The number tests reject infinities and NaN along with values
 * out of range.
 */
#include "platform/physics/input_checks.h"

#include <cmath>
#include <initializer_list>
#include <sstream>

#include "platform/log/log.h"

namespace gw {
namespace {

// Infinity passes the comparison with zero, so finiteness is tested as well.
bool Positive(float value) {
    return std::isfinite(value) && value > 0.0f;
}
bool NonNegative(float value) {
    return std::isfinite(value) && value >= 0.0f;
}

std::string Named(const char* kind, const std::string& name) {
    return std::string(kind) + " '" + name + "': ";
}

// A mass of -2 on a body named crate reads: Body 'crate': mass must be positive (got -2).
std::string Problem(const char* kind, const std::string& name, const std::string& fault,
                    float got) {
    std::ostringstream text;
    text << Named(kind, name) << fault << " (got " << got << ")";
    return text.str();
}

std::string Problem(const char* kind, const std::string& name, const std::string& fault,
                    glm::vec3 got) {
    std::ostringstream text;
    text << Named(kind, name) << fault << " (got " << got.x << ", " << got.y << ", " << got.z
         << ")";
    return text.str();
}

struct Amount {
    const char* fault;
    float value;
};

// The first amount that is negative or not a number, as a problem line.
std::string FirstNegative(const char* kind, const std::string& name,
                          std::initializer_list<Amount> amounts) {
    // The order of the list decides which fault is told when several amounts are bad.
    for (const Amount& amount : amounts) {
        if (!NonNegative(amount.value)) return Problem(kind, name, amount.fault, amount.value);
    }
    return {};
}

}  // namespace

std::string NewIdProblem(const char* kind, const std::string& name, PhysicsId id, bool inUse) {
    if (id == kNoPhysicsId) return Named(kind, name) + "id 0 is kept for \"none\"";
    if (inUse) return Named(kind, name) + "id " + std::to_string(id) + " is already in use";
    return {};
}

std::string NoSuchBodyProblem(const char* kind, const std::string& name, PhysicsId body) {
    return Named(kind, name) + "there is no body with id " + std::to_string(body);
}

std::string PoseProblem(const char* kind, const std::string& name) {
    return Named(kind, name) + "pose must be finite with a non-zero rotation";
}

bool AcceptFinite(bool finite, const char* kind, const std::string& name, const char* what) {
    if (!finite) Log::Warning(Named(kind, name) + "ignored a " + what + " that is not finite");
    return finite;
}

bool IsFinite(glm::vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

bool IsFinite(const Pose& pose) {
    const glm::quat& q = pose.rotation;
    // A quaternion of almost no length has no direction to normalise, so it fails even though its
    // parts are finite. Other lengths pass, unit or not.
    return IsFinite(pose.position) && std::isfinite(q.x) && std::isfinite(q.y) &&
           std::isfinite(q.z) && std::isfinite(q.w) && glm::length(q) > 1e-6f;
}

std::string ColliderProblem(const ColliderDesc& desc) {
    constexpr const char* kKind = "Collider";
    if (!IsFinite(desc.center))
        return Problem(kKind, desc.name, "centre must be finite", desc.center);
    // Only the measures the shape uses are checked, so a sphere with a zero box size passes.
    switch (desc.shape) {
        case ShapeType::Box:
            if (!Positive(desc.size.x) || !Positive(desc.size.y) || !Positive(desc.size.z)) {
                return Problem(kKind, desc.name, "box size must be positive", desc.size);
            }
            return {};
        case ShapeType::Capsule:
        case ShapeType::Cylinder:
            if (!Positive(desc.height)) {
                return Problem(kKind, desc.name, "height must be positive", desc.height);
            }
            // A capsule or cylinder with a good height still needs the sphere's radius check.
            [[fallthrough]];
        case ShapeType::Sphere:
            if (!Positive(desc.radius)) {
                return Problem(kKind, desc.name, "radius must be positive", desc.radius);
            }
            return {};
    }
    // Reached when the value matches none of the cases, such as a number cast to the enum; that
    // number is reported.
    return Problem(kKind, desc.name, "unknown shape", static_cast<float>(desc.shape));
}

std::string BodyProblem(const BodyDesc& desc) {
    constexpr const char* kKind = "Body";
    if (!Positive(desc.mass)) return Problem(kKind, desc.name, "mass must be positive", desc.mass);
    // An unset centre is allowed and skips this test.
    if (desc.centerOfMass && !IsFinite(*desc.centerOfMass)) {
        return Problem(kKind, desc.name, "centre of mass must be finite", *desc.centerOfMass);
    }
    // Damping above 1 passes here, and Bullet's setDamping clamps it to 1.
    return FirstNegative(kKind, desc.name,
                         {{"linear damping must not be negative", desc.linearDamping},
                          {"angular damping must not be negative", desc.angularDamping}});
}

std::string WheelProblem(const WheelDesc& desc) {
    constexpr const char* kKind = "Wheel";
    if (!IsFinite(desc.position)) {
        return Problem(kKind, desc.name, "position must be finite", desc.position);
    }
    if (!Positive(desc.radius))
        return Problem(kKind, desc.name, "radius must be positive", desc.radius);
    // Zero passes for all of these, so a wheel may have no spring or no grip; only the radius must
    // be above zero.
    return FirstNegative(kKind, desc.name,
                         {{"suspension distance must not be negative", desc.suspensionDistance},
                          {"spring must not be negative", desc.spring},
                          {"damper must not be negative", desc.damper},
                          {"forward grip must not be negative", desc.forwardGrip},
                          {"sideways grip must not be negative", desc.sidewaysGrip}});
}

}  // namespace gw
