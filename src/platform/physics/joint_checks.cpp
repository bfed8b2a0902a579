/*
 * Checks a joint description and words the refusal: frames first, then the break force, then the
 * limits that matter to the joint's type. The first fault found ends the check. The limits have a
 * function of their own, so Joint::ValidateLoaded can test a component's fields without building a
 * description.
 */
#include "platform/physics/joint_checks.h"

#include <cmath>
#include <sstream>

#include "platform/physics/input_checks.h"

namespace gw {
namespace {

std::string Named(const std::string& name) {
    return "Joint '" + name + "': ";
}

// Both ends count as inside; NaN and infinity do not, whatever the bounds.
bool Within(float value, float low, float high) {
    return std::isfinite(value) && value >= low && value <= high;
}

std::string Got(const std::string& name, const char* fault, float a, float b) {
    std::ostringstream text;
    text << Named(name) << fault << " (got " << a << ", " << b << ")";
    return text.str();
}

}  // namespace

std::string JointProblem(const JointDesc& desc) {
    if (!IsFinite(desc.frame) || !IsFinite(desc.connectedFrame)) {
        return Named(desc.name) + "frames must be finite with non-zero rotations";
    }
    // NaN fails the comparison and is refused, while infinity passes as a joint that does not
    // break.
    if (!(desc.breakForce > 0)) {
        std::ostringstream text;
        text << Named(desc.name) << "break force must be positive (got " << desc.breakForce << ")";
        return text.str();
    }
    return JointLimitsProblem(desc.type, desc.name, desc.limits);
}

std::string JointLimitsProblem(JointType type, const std::string& name, const JointLimits& limits) {
    switch (type) {
        case JointType::Hinge:
            // Angles are ignored while the hinge is unlimited. Equal angles pass: 30 and 30 is
            // accepted, 30 and 20 is refused although both lie in range.
            if (limits.hingeLimited &&
                !(Within(limits.minAngle, -180, 180) && Within(limits.maxAngle, -180, 180) &&
                  limits.minAngle <= limits.maxAngle)) {
                return Got(name, "hinge limits must lie in -180..180 degrees with min <= max",
                           limits.minAngle, limits.maxAngle);
            }
            return {};
        case JointType::Ball:
            if (limits.ballLimited &&
                !(Within(limits.swingLimit, 0, 180) && Within(limits.twistLimit, 0, 180))) {
                return Got(name, "swing and twist limits must lie in 0..180 degrees",
                           limits.swingLimit, limits.twistLimit);
            }
            return {};
        case JointType::Rope:
            // Zero passes, and the largest float as upper bound still shuts out infinity.
            if (!Within(limits.length, 0, std::numeric_limits<float>::max())) {
                std::ostringstream text;
                text << Named(name) << "rope length must not be negative (got " << limits.length
                     << ")";
                return text.str();
            }
            return {};
        case JointType::Fixed:
            return {};
    }
    // Reached only by a value outside the enumeration.
    return Named(name) + "unknown joint type";
}

}  // namespace gw
