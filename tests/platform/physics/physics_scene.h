#pragma once
// Small worlds for the physics tests: a ground, loose boxes, triggers and the heavy machine
// the driving model is tuned for.

#include <cstddef>
#include <vector>

#include "platform/physics/physics_world.h"

namespace gw::test {

// Ids of the test machine's parts.
struct Machine {
    PhysicsId body = 100;
    PhysicsId chassis = 101;  // the raised main box
    PhysicsId front = 102;    // small colliders at its ends
    PhysicsId rear = 103;
    std::vector<PhysicsId> wheels{111, 112, 113,
                                  114};  // front left, front right, rear left, rear right
};

inline constexpr PhysicsId kGround = 1;

// A 400 m square slab whose top is at y = 0.
void AddGround(PhysicsWorld& world, PhysicsId id = kGround);

// A box; static when `body` is none, else a dynamic body of that id made of it.
void AddBox(PhysicsWorld& world, PhysicsId collider, glm::vec3 position, glm::vec3 size,
            PhysicsId body = kNoPhysicsId, float mass = 100.0f);

void AddTrigger(PhysicsWorld& world, PhysicsId collider, glm::vec3 position, glm::vec3 size);

// A 3000 kg machine, 2.4 x 2 x 5 m, standing with its wheels on y = 0 at `position`, facing
// +Z, four-wheel drive with front steering, centre of mass low between the axles.
Machine AddMachine(PhysicsWorld& world, glm::vec3 position = glm::vec3(0.0f));
VehicleTuning MachineTuning();

void StepFor(PhysicsWorld& world, float seconds);
int StepsIn(float seconds);

// Raw bytes for runs compared bit for bit: a value's own, and a body's pose field by field
// (a whole struct would bring its padding along).
void AppendBytes(std::vector<unsigned char>& record, const void* data, size_t size);
void AppendPose(std::vector<unsigned char>& record, const PhysicsWorld& world, PhysicsId body);

}  // namespace gw::test
