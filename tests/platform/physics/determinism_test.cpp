// The same calls give the same world, bit for bit.

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "physics_scene.h"

namespace gw::test {
namespace {

// A yard: the machine drives a scripted route through loose boxes and triggers.
class Yard {
  public:
    Yard() {
        AddGround(world);
        machine = AddMachine(world);
        for (int i = 0; i < 20; ++i) {
            const glm::vec3 at(static_cast<float>(i % 5) * 1.2f - 2.4f,
                               0.5f + static_cast<float>(i / 10),
                               8.0f + static_cast<float>((i / 5) % 2) * 1.2f);
            AddBox(world, 1000 + i, at, {1, 1, 1}, 2000 + i, 80);
        }
        for (int i = 0; i < 6; ++i) AddTrigger(world, 3000 + i, {(i - 3) * 3.0f, 1, 20}, {2, 2, 2});
    }

    // Every body's pose after each step, and every event, as raw bytes.
    std::vector<unsigned char> Run(int steps) {
        std::vector<unsigned char> record;
        const auto keep = [&](const void* data, size_t size) { AppendBytes(record, data, size); };
        for (int step = 0; step < steps; ++step) {
            const float t = static_cast<float>(step) * PhysicsWorld::kFixedStep;
            world.Move(machine.body, t < 6 ? 1.0f : -0.5f, t < 3 ? 0.0f : 0.7f, t > 9);
            world.Step();
            for (PhysicsId body : bodies()) AppendPose(record, world, body);
            // Field by field: a whole struct would bring its padding along.
            for (const TriggerEvent& e : world.TriggerEvents()) {
                keep(&e.phase, sizeof e.phase);
                keep(&e.trigger, sizeof e.trigger);
                keep(&e.other, sizeof e.other);
            }
            for (const CollisionEvent& e : world.CollisionEvents()) {
                keep(&e.collider, sizeof e.collider);
                keep(&e.other, sizeof e.other);
                keep(&e.relativeVelocity, sizeof e.relativeVelocity);
            }
        }
        return record;
    }

    PhysicsWorld world;
    Machine machine;

  private:
    std::vector<PhysicsId> bodies() const {
        std::vector<PhysicsId> ids{machine.body};
        for (int i = 0; i < 20; ++i) ids.push_back(2000 + i);
        return ids;
    }
};

TEST(DeterminismTest, TwoRunsWithTheSameInputsMatchBitForBit) {
    constexpr int kSteps = 600;
    const std::vector<unsigned char> first = Yard().Run(kSteps);
    const std::vector<unsigned char> second = Yard().Run(kSteps);
    ASSERT_EQ(first.size(), second.size());
    EXPECT_EQ(std::memcmp(first.data(), second.data(), first.size()), 0);

    // Side by side in one process, stepped in turns: nothing is shared between worlds.
    Yard a, b;
    for (int i = 0; i < 10; ++i) {
        const std::vector<unsigned char> fromA = a.Run(60);
        const std::vector<unsigned char> fromB = b.Run(60);
        ASSERT_EQ(fromA, fromB);
    }
    // And the run was not a still life: the machine went somewhere and pushed boxes.
    EXPECT_GT(glm::length(a.world.BodyPose(a.machine.body).position), 10.0f);
}

}  // namespace
}  // namespace gw::test
