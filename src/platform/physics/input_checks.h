#pragma once
// Refusals of bad descriptions before anything reaches Bullet. Each returns an empty string
// when the description is sound, else one line naming the caller's object and the fault.

#include <string>

#include "platform/physics/physics_types.h"

namespace gw {

std::string ColliderProblem(const ColliderDesc& desc);
std::string BodyProblem(const BodyDesc& desc);
std::string WheelProblem(const WheelDesc& desc);

// Faults of ids and poses; `kind` is "Body", "Collider" or "Wheel".
std::string NewIdProblem(const char* kind, const std::string& name, PhysicsId id, bool inUse);
std::string NoSuchBodyProblem(const char* kind, const std::string& name, PhysicsId body);
std::string PoseProblem(const char* kind, const std::string& name);

// Numbers that are not finite would poison the whole simulation: a call carrying one is
// dropped with a warning. Returns `finite`.
bool AcceptFinite(bool finite, const char* kind, const std::string& name, const char* what);

bool IsFinite(glm::vec3 v);
bool IsFinite(const Pose& pose);

}  // namespace gw
