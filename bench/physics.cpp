// Rigid-body physics: the cost of one fixed step with a machine driving round a yard, and of
// a machine alone on a plane; and of a machine shaped by its working parts (a bucket of four
// plates, a digging arm, two feet) while one part group moves on the body every step.

#include <benchmark/benchmark.h>

#include <cmath>
#include <iterator>
#include <utility>
#include <vector>

#include "platform/physics/physics_world.h"

namespace {

using gw::BodyDesc;
using gw::PhysicsId;
using gw::PhysicsWorld;

constexpr PhysicsId kMachine = 1;
constexpr float kPi = 3.14159265f;

void AddGround(PhysicsWorld& world) {
    world.AddCollider(10, {.name = "Ground", .size = {400, 1, 400}}, gw::kNoPhysicsId,
                      {{0, -0.5f, 0}});
}

// The heavy machine the driving model is tuned for: 3000 kg, 2.4 x 2 x 5 m, four-wheel drive.
void AddMachine(PhysicsWorld& world) {
    BodyDesc body;
    body.name = "Machine";
    body.mass = 3000;
    body.centerOfMass = glm::vec3(0, 0.7f, 0);
    world.AddBody(kMachine, body, {});
    world.AddCollider(11, {.name = "Chassis", .center = {0, 1.6f, 0}, .size = {2.4f, 2, 5}},
                      kMachine, {});
    world.AddCollider(12, {.name = "Front", .center = {0, 1, 2.65f}, .size = {2.2f, 0.5f, 0.3f}},
                      kMachine, {});
    world.AddCollider(13, {.name = "Rear", .center = {0, 1, -2.65f}, .size = {2.2f, 0.5f, 0.3f}},
                      kMachine, {});
    for (int i = 0; i < 4; ++i) {
        const glm::vec3 at(i % 2 ? 1.05f : -1.05f, 0.9f, i < 2 ? 1.7f : -1.7f);
        world.AddWheel(20 + i, kMachine,
                       {.name = "Wheel",
                        .position = at,
                        .radius = 0.6f,
                        .spring = 60000,
                        .damper = 6700,
                        .steered = i < 2,
                        .driven = true});
    }
    world.SetVehicleTuning(kMachine, {.enginePower = 9000, .topSpeed = 8, .brakePower = 20000});
}

// The parts of a backhoe loader as the shipped machine carries them, in the body's frame:
// the front bucket's floor, back and sides turn together about the bucket's pin.
struct Part {
    glm::vec3 at, size;
};
constexpr Part kBucket[] = {{{0, -0.59f, 0.37f}, {2.44f, 0.07f, 0.74f}},
                            {{0, -0.19f, 0.05f}, {2.44f, 0.82f, 0.09f}},
                            {{-1.2f, -0.27f, 0.35f}, {0.06f, 0.62f, 0.7f}},
                            {{1.2f, -0.27f, 0.35f}, {0.06f, 0.62f, 0.7f}}};
const glm::vec3 kBucketPin(0, 1.3f, 2.7f);
constexpr Part kStill[] = {{{0, 2.4f, -2.5f}, {0.34f, 1.9f, 0.38f}},
                           {{0, 2.4f, -2.8f}, {0.28f, 1.5f, 0.32f}},
                           {{0, 1.3f, -2.9f}, {0.7f, 0.5f, 0.55f}},
                           {{-1.27f, 0.3f, -2.1f}, {0.46f, 0.09f, 0.46f}},
                           {{1.27f, 0.3f, -2.1f}, {0.46f, 0.09f, 0.46f}}};
constexpr PhysicsId kBucketParts = 50, kStillParts = 60;

std::vector<std::pair<PhysicsId, gw::Pose>> BucketTurnedBy(float angle) {
    const glm::quat turn = glm::angleAxis(angle, glm::vec3(1, 0, 0));
    std::vector<std::pair<PhysicsId, gw::Pose>> poses;
    for (size_t i = 0; i < std::size(kBucket); ++i) {
        poses.push_back({kBucketParts + i, {kBucketPin + turn * kBucket[i].at, turn}});
    }
    return poses;
}

void ShapeMachine(PhysicsWorld& world) {
    world.RemoveCollider(12);
    world.RemoveCollider(13);
    for (const auto& [id, pose] : BucketTurnedBy(0)) {
        world.AddCollider(id, {.name = "Bucket", .size = kBucket[id - kBucketParts].size}, kMachine,
                          pose);
    }
    for (size_t i = 0; i < std::size(kStill); ++i) {
        world.AddCollider(kStillParts + i, {.name = "Part", .size = kStill[i].size}, kMachine,
                          {kStill[i].at});
    }
}

// At full throttle and full lock the machine settles on a circle of about 16 m round
// (9.2, -10.8), measured; the loose boxes and the triggers lie on it, the static boxes outside.
const glm::vec3 kCircleCentre(9.2f, 0, -10.8f);
constexpr float kCircleRadius = 15.9f;

glm::vec3 OnTheCircle(float angle) {
    return kCircleCentre + kCircleRadius * glm::vec3(std::cos(angle), 0, std::sin(angle));
}

void AddYard(PhysicsWorld& world) {
    for (int i = 0; i < 200; ++i) {
        const float angle = 2 * kPi * static_cast<float>(i) / 200;
        const float distance = 30.0f + static_cast<float>(i % 4) * 6.0f;
        const glm::vec3 at = kCircleCentre + glm::vec3(distance * std::cos(angle), 0.75f,
                                                       distance * std::sin(angle));
        world.AddCollider(1000 + i, {.name = "Obstacle", .size = {1.5f, 1.5f, 1.5f}},
                          gw::kNoPhysicsId, {at});
    }
    for (int i = 0; i < 20; ++i) {
        const glm::vec3 at =
            OnTheCircle(0.8f + 0.15f * static_cast<float>(i)) + glm::vec3(0, 0.4f, 0);
        BodyDesc box;
        box.name = "Load";
        box.mass = 60;
        world.AddBody(2000 + i, box, {at});
        world.AddCollider(3000 + i, {.name = "Load", .size = {0.8f, 0.8f, 0.8f}}, 2000 + i, {});
    }
    for (int i = 0; i < 6; ++i) {
        const glm::vec3 at =
            OnTheCircle(4.0f + 0.3f * static_cast<float>(i)) + glm::vec3(0, 1.5f, 0);
        world.AddCollider(4000 + i, {.name = "Place", .size = {4, 3, 4}, .isTrigger = true},
                          gw::kNoPhysicsId, {at});
    }
}

// Steps while the machine circles; counts the trigger and contact events on the way, to show
// the run really meets the loads and the triggers.
void StepWhileDriving(benchmark::State& state, PhysicsWorld& world) {
    world.Move(kMachine, 1, 1, false);
    for (int i = 0; i < 100; ++i) world.Step();
    double triggerEvents = 0, collisionEvents = 0;
    for (auto _ : state) {
        world.Step();
        triggerEvents += static_cast<double>(world.TriggerEvents().size());
        collisionEvents += static_cast<double>(world.CollisionEvents().size());
    }
    state.counters["triggerEvents"] =
        benchmark::Counter(triggerEvents, benchmark::Counter::kAvgIterations);
    state.counters["contactEvents"] =
        benchmark::Counter(collisionEvents, benchmark::Counter::kAvgIterations);
}

void BM_StepMachineInYard(benchmark::State& state) {
    PhysicsWorld world;
    AddGround(world);
    AddYard(world);
    AddMachine(world);
    StepWhileDriving(state, world);
}
BENCHMARK(BM_StepMachineInYard)->Unit(benchmark::kMicrosecond);

void BM_StepMachineAlone(benchmark::State& state) {
    PhysicsWorld world;
    AddGround(world);
    AddMachine(world);
    StepWhileDriving(state, world);
}
BENCHMARK(BM_StepMachineAlone)->Unit(benchmark::kMicrosecond);

// The shaped machine driving round the yard, its bucket still or tipping back and forth.
void StepShapedMachine(benchmark::State& state, bool bucketMoving) {
    PhysicsWorld world;
    AddGround(world);
    AddYard(world);
    AddMachine(world);
    ShapeMachine(world);
    world.Move(kMachine, 1, 1, false);
    for (int i = 0; i < 100; ++i) world.Step();
    int steps = 0;
    for (auto _ : state) {
        if (bucketMoving) world.SetColliderPoses(BucketTurnedBy(0.5f * std::sin(0.05f * steps)));
        ++steps;
        world.Step();
    }
}
BENCHMARK_CAPTURE(StepShapedMachine, BucketStill, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(StepShapedMachine, BucketMoving, true)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
