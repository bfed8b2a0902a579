/*
 * Fills a PhysicsWorld with fixtures for tests, steps it by seconds and records poses as bytes.
 * Callers choose the ids for the ground, boxes and triggers, while the machine takes the fixed
 * defaults in Machine, so a second one in the same world would repeat them. A body is added before
 * the colliders and wheels that name it.
 */
#include "physics_scene.h"

#include <cmath>

#include <gtest/gtest.h>

namespace gw::test {

void AddGround(PhysicsWorld& world, PhysicsId id) {
    ColliderDesc ground{.name = "Ground", .size = {400, 1, 400}};
    // The slab is 1 thick and centred at -0.5, which puts its top at y = 0.
    ASSERT_TRUE(world.AddCollider(id, ground, kNoPhysicsId, {{0, -0.5f, 0}}).ok());
}

void AddBox(PhysicsWorld& world, PhysicsId collider, glm::vec3 position, glm::vec3 size,
            PhysicsId body, float mass) {
    ColliderDesc box{.name = "Box", .size = size};
    // A static box ignores `mass`.
    if (body == kNoPhysicsId) {
        ASSERT_TRUE(world.AddCollider(collider, box, kNoPhysicsId, {position}).ok());
        return;
    }
    BodyDesc desc;
    desc.name = "Box";
    desc.mass = mass;
    ASSERT_TRUE(world.AddBody(body, desc, {position}).ok());
    // The body already carries the position, so the collider gets an empty pose; passing
    // `position` here too would offset it twice.
    ASSERT_TRUE(world.AddCollider(collider, box, body, {}).ok());
}

void AddTrigger(PhysicsWorld& world, PhysicsId collider, glm::vec3 position, glm::vec3 size) {
    ColliderDesc trigger{.name = "Trigger", .size = size, .isTrigger = true};
    ASSERT_TRUE(world.AddCollider(collider, trigger, kNoPhysicsId, {position}).ok());
}

Machine AddMachine(PhysicsWorld& world, glm::vec3 position) {
    Machine m;
    BodyDesc body;
    body.name = "Machine";
    body.mass = 3000;
    body.centerOfMass = glm::vec3(0, 0.7f, 0);
    // EXPECT rather than ASSERT, because gtest's ASSERT macros need a function returning void.
    EXPECT_TRUE(world.AddBody(m.body, body, {position}).ok());
    // The collision box rides above the wheels; bumpers stick out at both ends.
    const struct {
        PhysicsId id;
        const char* name;
        // The chassis ends at z = 2.5 and the front bumper spans 2.5 to 2.8, so it touches a
        // volume ahead first.
        glm::vec3 center, size;
    } boxes[] = {{m.chassis, "Chassis", {0, 1.6f, 0}, {2.4f, 2, 5}},
                 {m.front, "Front", {0, 1.0f, 2.65f}, {2.2f, 0.5f, 0.3f}},
                 {m.rear, "Rear", {0, 1.0f, -2.65f}, {2.2f, 0.5f, 0.3f}}};
    for (const auto& box : boxes) {
        ColliderDesc desc{.name = box.name, .center = box.center, .size = box.size};
        EXPECT_TRUE(world.AddCollider(box.id, desc, m.body, {}).ok());
    }
    // Same order as Machine::wheels, front pair first, since `i < 2` picks the steered ones.
    const glm::vec3 corners[] = {
        {-1.05f, 0.9f, 1.7f}, {1.05f, 0.9f, 1.7f}, {-1.05f, 0.9f, -1.7f}, {1.05f, 0.9f, -1.7f}};
    for (int i = 0; i < 4; ++i) {
        WheelDesc wheel{.name = "Wheel",
                        .position = corners[i],
                        .radius = 0.6f,
                        .suspensionDistance = 0.3f,
                        .spring = 60000,
                        .damper = 6700,
                        .steered = i < 2,
                        .driven = true};
        EXPECT_TRUE(world.AddWheel(m.wheels[i], m.body, wheel).ok());
    }
    world.SetVehicleTuning(m.body, MachineTuning());
    return m;
}

VehicleTuning MachineTuning() {
    return {.enginePower = 9000, .topSpeed = 8, .brakePower = 20000, .maxSteerAngle = 32};
}

int StepsIn(float seconds) {
    // Rounds because float division may fall just short: 49.9999 gives 50 steps, where a plain
    // cast would give 49.
    return static_cast<int>(std::lround(seconds / PhysicsWorld::kFixedStep));
}

void StepFor(PhysicsWorld& world, float seconds) {
    for (int i = StepsIn(seconds); i > 0; --i) world.Step();
}

void AppendBytes(std::vector<unsigned char>& record, const void* data, size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    record.insert(record.end(), bytes, bytes + size);
}

void AppendPose(std::vector<unsigned char>& record, const PhysicsWorld& world, PhysicsId body) {
    const Pose pose = world.BodyPose(body);
    AppendBytes(record, &pose.position, sizeof pose.position);
    AppendBytes(record, &pose.rotation, sizeof pose.rotation);
}

}  // namespace gw::test
