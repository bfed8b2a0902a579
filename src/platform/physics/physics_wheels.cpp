// PhysicsWorld: wheels and the driving model.

#include <glm/gtc/constants.hpp>
#include <glm/trigonometric.hpp>

#include "platform/physics/input_checks.h"
#include "platform/physics/physics_records.h"

namespace gw {

// Every check comes before the first change, so a refused wheel leaves the body, its vehicle and
// wheelBodies_ as they were.
PhysicsStatus PhysicsWorld::AddWheel(PhysicsId wheel, PhysicsId body, const WheelDesc& desc) {
    constexpr const char* kWheel = "Wheel";
    if (std::string problem = NewIdProblem(kWheel, desc.name, wheel, wheelBodies_.contains(wheel));
        !problem.empty()) {
        return Refuse(problem);
    }
    if (std::string problem = WheelProblem(desc); !problem.empty()) return Refuse(problem);
    Body* owner = FindBody(body);
    if (!owner) return Refuse(NoSuchBodyProblem(kWheel, desc.name, body));

    // The vehicle is rebuilt from a full list, so its present wheels are copied out before
    // ReplaceVehicle destroys it.
    std::vector<VehicleWheel> wheels =
        owner->vehicle ? owner->vehicle->Wheels() : std::vector<VehicleWheel>{};
    VehicleWheel added;
    added.id = wheel;
    added.desc = desc;
    wheels.push_back(added);
    wheelBodies_[wheel] = body;
    ReplaceVehicle(*owner, std::move(wheels));
    return {};
}

void PhysicsWorld::RemoveWheel(PhysicsId wheel) {
    // Looked up before the erase, because WheelBody reads the same map entry.
    Body* owner = WheelBody(wheel);
    wheelBodies_.erase(wheel);
    if (!owner || !owner->vehicle) return;
    std::vector<VehicleWheel> wheels = owner->vehicle->Wheels();
    std::erase_if(wheels, [wheel](const VehicleWheel& w) { return w.id == wheel; });
    // Removing the last wheel passes an empty list, which leaves the body with no vehicle.
    ReplaceVehicle(*owner, std::move(wheels));
}

const VehicleWheel* PhysicsWorld::FindWheel(PhysicsId wheel) const {
    const Body* owner = WheelBody(wheel);
    return owner && owner->vehicle ? owner->vehicle->Find(wheel) : nullptr;
}

WheelHit PhysicsWorld::GetWheelHit(PhysicsId wheel) const {
    const Body* owner = WheelBody(wheel);
    const VehicleWheel* found = FindWheel(wheel);
    // A found wheel implies an owner, so the owner needs no null check here. While the body is out
    // of the world the hit reads as empty, not as the last one stored.
    return found && owner->inWorld ? found->hit : WheelHit{};
}

Pose PhysicsWorld::WheelPose(PhysicsId wheel) const {
    const Body* owner = WheelBody(wheel);
    return owner && owner->vehicle ? owner->vehicle->WheelPose(wheel) : Pose{};
}

float PhysicsWorld::WheelSteerAngle(PhysicsId wheel) const {
    const VehicleWheel* found = FindWheel(wheel);
    return found ? glm::degrees(found->command.steerAngle) : 0.0f;
}

float PhysicsWorld::WheelRpm(PhysicsId wheel) const {
    // 60 / 2π is about 9.55, so a spin of 10 rad/s reads as about 95.5 rpm.
    constexpr float kRpmPerRadianPerSecond = 60.0f / glm::two_pi<float>();
    const VehicleWheel* found = FindWheel(wheel);
    return found ? found->spin * kRpmPerRadianPerSecond : 0.0f;
}

void PhysicsWorld::Move(PhysicsId body, float throttle, float steering, bool handBrake) {
    // Only stores the input; PreStep passes it to the vehicle at each step in which the body is in
    // the world and awake.
    if (Body* owner = FindBody(body)) owner->input = MakeDriveInput(throttle, steering, handBrake);
}

void PhysicsWorld::SetVehicleTuning(PhysicsId body, const VehicleTuning& tuning) {
    if (Body* owner = FindBody(body)) owner->tuning = tuning;
}

float PhysicsWorld::ForwardSpeed(PhysicsId body) const {
    const Body* owner = FindBody(body);
    return owner ? ForwardSpeedOf(*owner->rigid) : 0.0f;
}

void PhysicsWorld::ReplaceVehicle(Body& body, std::vector<VehicleWheel> wheels) {
    body.vehicle.reset();
    if (!wheels.empty()) {
        body.vehicle = WheelVehicle::Create(*body.rigid, bullet_->world, body.centerOfMass,
                                            body.desc.mass, std::move(wheels));
    }
    // Runs for an empty list too, since losing the vehicle also changes the body's state.
    UpdateActivation(body);
}

}  // namespace gw
