/*
 * Keeps the game's motion requests until they are taken for a step, beside the motion last known.
 * Setting a velocity writes both the request and the readable value, so a getter shows it at once,
 * until ReportMotion overwrites it. Enabling and disabling join and leave the physics system, if
 * the engine has one.
 */
#include "platform/physics/rigidbody.h"

#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/registry.h"
#include "platform/physics/physics_system.h"

namespace gw {

void Rigidbody::SetVelocity(glm::vec3 velocity) {
    requests_.setVelocity = true;
    requests_.velocity = velocity;
    velocity_ = velocity;
}

void Rigidbody::SetAngularVelocity(glm::vec3 velocity) {
    requests_.setAngularVelocity = true;
    requests_.angularVelocity = velocity;
    angularVelocity_ = velocity;
}

void Rigidbody::AddForce(glm::vec3 force, ForceKind kind) {
    // Forces queue up in call order, each with its kind, whereas a second SetVelocity replaces the
    // first.
    requests_.forces.emplace_back(force, kind);
}

Rigidbody::Requests Rigidbody::TakeRequests() {
    // Leaves an empty set behind, so no request is handed out twice.
    return std::exchange(requests_, Requests{});
}

void Rigidbody::ReportMotion(glm::vec3 velocity, glm::vec3 angularVelocity, bool sleeping) {
    velocity_ = velocity;
    angularVelocity_ = angularVelocity;
    sleeping_ = sleeping;
}

void Rigidbody::OnEnable() {
    if (auto* physics = engine().system<PhysicsSystem>()) physics->Join(*this);
}

void Rigidbody::OnDisable() {
    if (auto* physics = engine().system<PhysicsSystem>()) physics->Leave(*this);
}

std::string Rigidbody::ValidateLoaded() const {
    // Negating the comparison also refuses NaN, which `mass <= 0` would let by; isfinite rules out
    // infinity.
    if (!(mass > 0) || !std::isfinite(mass)) return "a body's mass must be positive";
    if (drag < 0 || angularDrag < 0) return "drag cannot be negative";
    return {};
}

GW_REGISTER_COMPONENT(Rigidbody) {
    t.field("mass", &Rigidbody::mass)
        .field("isKinematic", &Rigidbody::isKinematic)
        .field("useGravity", &Rigidbody::useGravity)
        .field("freezeRotation", &Rigidbody::freezeRotation)
        .field("centerOfMass", &Rigidbody::centerOfMass)
        .field("drag", &Rigidbody::drag)
        .field("angularDrag", &Rigidbody::angularDrag);
}

}  // namespace gw
