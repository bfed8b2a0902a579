// Rigid-body physics: the cost of one fixed step with a machine driving round a yard, of a
// machine alone on a plane, of a machine shaped by its working parts (a bucket of four plates,
// a digging arm, two feet) while one part group moves on the body every step, of a crane's
// boom holding a load swinging on a rope, of the shipped crane standing on its outriggers and
// slewing a load on its hook, and of a machine towing a trailer on a ball hitch.

#include <benchmark/benchmark.h>

#include <cmath>
#include <iterator>
#include <utility>
#include <vector>

#include <glm/gtx/quaternion.hpp>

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

void AddBox(PhysicsWorld& world, PhysicsId body, glm::vec3 at, glm::vec3 size, float mass) {
    BodyDesc desc;
    desc.name = "Part";
    desc.mass = mass;
    world.AddBody(body, desc, {at});
    world.AddCollider(body, {.name = "Part", .size = size}, body, {});
}

// A joint at a world point, its axis along a world direction, between bodies standing
// unturned at `bodyAt` and `connectedAt` (the origin for the world).
gw::JointDesc JointAt(gw::JointType type, PhysicsId body, glm::vec3 bodyAt, PhysicsId connected,
                      glm::vec3 connectedAt, glm::vec3 point, glm::vec3 axis) {
    const glm::quat turn = glm::rotation(glm::vec3(1, 0, 0), axis);
    gw::JointDesc desc;
    desc.name = "Joint";
    desc.type = type;
    desc.body = body;
    desc.connectedBody = connected;
    desc.frame = {point - bodyAt, turn};
    desc.connectedFrame = {point - connectedAt, turn};
    return desc;
}

constexpr PhysicsId kBoom = 100, kHook = 110, kLoad = 130;
constexpr PhysicsId kHoist = 1;

// A static mast, an 8 m boom on a hinge resting on its lower stop, a hoist rope from the
// boom's tip to a hook block, `segments` short pieces of rope below it on ball joints, and a
// 400 kg load at the end, sent swinging.
void AddCrane(PhysicsWorld& world, int segments) {
    world.AddCollider(90, {.name = "Mast", .size = {1, 9.5f, 1}}, gw::kNoPhysicsId,
                      {{-20.6f, 4.75f, 0}});
    const glm::vec3 boomAt(-16, 10, 0);
    AddBox(world, kBoom, boomAt, {8, 0.5f, 0.5f}, 800);
    gw::JointDesc foot =
        JointAt(gw::JointType::Hinge, kBoom, boomAt, gw::kNoPhysicsId, {}, {-20, 10, 0}, {0, 0, 1});
    foot.limits = {.hingeLimited = true, .minAngle = -15, .maxAngle = 30};
    world.AddJoint(2, foot);

    const glm::vec3 tip(-12, 10, 0);
    glm::vec3 above = tip - glm::vec3(0, 2, 0);  // the hook block's top, 2 m of rope down
    PhysicsId upper = kBoom;
    glm::vec3 upperAt = boomAt;
    for (int i = 0; i <= segments + 1; ++i) {
        const bool block = i == 0, load = i == segments + 1;
        const glm::vec3 size = load    ? glm::vec3(1.2f)
                               : block ? glm::vec3(0.4f)
                                       : glm::vec3(0.15f, 0.6f, 0.15f);
        const PhysicsId body = load ? kLoad : kHook + static_cast<PhysicsId>(i);
        const glm::vec3 at = above - glm::vec3(0, size.y / 2, 0);
        AddBox(world, body, at, size, load ? 400.0f : block ? 40.0f : 10.0f);
        gw::JointDesc link = JointAt(block ? gw::JointType::Rope : gw::JointType::Ball, body, at,
                                     upper, upperAt, above, {0, 1, 0});
        if (block) {
            link.connectedFrame.position = tip - boomAt;
            link.limits.length = 2;
        }
        world.AddJoint(block ? kHoist : 3 + static_cast<PhysicsId>(i), link);
        above = at - glm::vec3(0, size.y / 2, 0);
        upper = body;
        upperAt = at;
    }
    world.SetVelocity(kLoad, {1.5f, 0, 1});
}

// Steps while the load swings and the hoist pays rope out and in, 1 to 3 m; the argument is
// the number of rope segments between the hook block and the load.
void BM_StepCraneWithSwingingLoad(benchmark::State& state) {
    PhysicsWorld world;
    AddGround(world);
    AddCrane(world, static_cast<int>(state.range(0)));
    gw::JointLimits rope;
    int step = 0;
    auto hoist = [&] {
        rope.length = 2 + std::sin(static_cast<float>(step++) * PhysicsWorld::kFixedStep);
        world.SetJointLimits(kHoist, rope);
        world.Step();
    };
    for (int i = 0; i < 100; ++i) hoist();
    for (auto _ : state) hoist();
    state.counters["loadSpeed"] = glm::length(world.Velocity(kLoad));
}
BENCHMARK(BM_StepCraneWithSwingingLoad)->Arg(0)->Arg(1)->Arg(3)->Unit(benchmark::kMicrosecond);

constexpr PhysicsId kCrane = 300, kCraneHook = 310, kCraneLoad = 330;
constexpr PhysicsId kGrip = 2;

// The shipped crane (vehicles/crane) as it works in its levels: 11 t on four wheels, standing
// on its four outriggers, its house, boom and telescoped inner boom slewing on the body, and
// an 80 kg hook on its rope from the boom's tip with a 400 kg pipe bundle held below it.
struct CranePart {
    PhysicsId id;
    glm::vec3 at, size;
};
constexpr CranePart kCraneStill[] = {{340, {0, 1.3f, -0.1f}, {2.5f, 1, 6.8f}},
                                     {341, {0, 2.3f, 2.35f}, {2.4f, 1.3f, 1.5f}},
                                     {342, {0, 0.85f, 3.4f}, {2.5f, 0.3f, 0.2f}},
                                     {343, {0, 0.85f, -3.35f}, {2.5f, 0.3f, 0.2f}},
                                     {344, {-1.85f, -0.11f, 1.3f}, {0.56f, 0.08f, 0.56f}},
                                     {345, {1.85f, -0.11f, 1.3f}, {0.56f, 0.08f, 0.56f}},
                                     {346, {-1.85f, -0.11f, -2.9f}, {0.56f, 0.08f, 0.56f}},
                                     {347, {1.85f, -0.11f, -2.9f}, {0.56f, 0.08f, 0.56f}}};
// On the turntable (at kTurntable on the body), slewing about its vertical axis.
const glm::vec3 kTurntable(0, 1.45f, -1.3f);
const glm::vec3 kBoomFoot(0.3f, 1.85f, -0.6f);  // on the turntable, luffed up 20 degrees
constexpr float kLuff = -20.0f * kPi / 180, kTelescoped = 4.4f;
constexpr CranePart kCraneSlewing[] = {{350, {0, 0.62f, -0.75f}, {2.3f, 0.85f, 3.3f}},
                                       {351, {0, 0, 2.7f}, {0.62f, 0.62f, 5.8f}},
                                       {352, {0, 0, 3.3f + kTelescoped}, {0.46f, 0.46f, 5.4f}}};
const glm::vec3 kTip(0, -0.35f, 6.2f + kTelescoped);  // in the boom's frame

// The slewing parts' poses on the body, and the boom's tip, at a slew of `angle` radians.
std::vector<std::pair<PhysicsId, gw::Pose>> CraneSlewedBy(float angle, glm::vec3* tip) {
    const glm::quat slew = glm::angleAxis(angle, glm::vec3(0, 1, 0));
    const glm::quat boom = slew * glm::angleAxis(kLuff, glm::vec3(1, 0, 0));
    const glm::vec3 foot = kTurntable + slew * kBoomFoot;
    std::vector<std::pair<PhysicsId, gw::Pose>> poses;
    poses.push_back({kCraneSlewing[0].id, {kTurntable + slew * kCraneSlewing[0].at, slew}});
    for (int i = 1; i < 3; ++i) {
        poses.push_back({kCraneSlewing[i].id, {foot + boom * kCraneSlewing[i].at, boom}});
    }
    if (tip) *tip = foot + boom * kTip;
    return poses;
}

void AddShippedCrane(PhysicsWorld& world) {
    BodyDesc body;
    body.name = "Crane";
    body.mass = 11000;
    body.centerOfMass = glm::vec3(0, 0.8f, -0.3f);
    const glm::vec3 craneAt(0, 0.2f, 0);
    world.AddBody(kCrane, body, {craneAt});
    for (const CranePart& part : kCraneStill) {
        world.AddCollider(part.id, {.name = "Part", .size = part.size}, kCrane, {part.at});
    }
    glm::vec3 tip;
    for (const auto& [id, pose] : CraneSlewedBy(0, &tip)) {
        world.AddCollider(id, {.name = "Boom", .size = kCraneSlewing[id - 350].size}, kCrane, pose);
    }
    for (int i = 0; i < 4; ++i) {
        world.AddWheel(360 + i, kCrane,
                       {.name = "Wheel",
                        .position = {i % 2 ? 1.15f : -1.15f, 0.95f, i < 2 ? 2.2f : -2.1f},
                        .radius = 0.75f,
                        .spring = 160000,
                        .damper = 16000,
                        .steered = i < 2,
                        .driven = true});
    }
    const glm::vec3 anchor = craneAt + tip - glm::vec3(0, 3, 0);  // 3 m of rope out
    const glm::vec3 hookAt = anchor - glm::vec3(0, 0.25f, 0);
    AddBox(world, kCraneHook, hookAt, {0.36f, 0.5f, 0.3f}, 80);
    gw::JointDesc rope =
        JointAt(gw::JointType::Rope, kCraneHook, hookAt, kCrane, craneAt, anchor, {0, 1, 0});
    rope.connectedFrame.position = tip;
    rope.limits.length = 3;
    world.AddJoint(kHoist, rope);
    const glm::vec3 gripAt = hookAt - glm::vec3(0, 0.3f, 0);
    const glm::vec3 loadAt = gripAt - glm::vec3(0, 0.34f, 0);
    AddBox(world, kCraneLoad, loadAt, {2.2f, 0.68f, 0.66f}, 400);
    world.AddJoint(kGrip, JointAt(gw::JointType::Fixed, kCraneLoad, loadAt, kCraneHook, hookAt,
                                  gripAt, {0, 1, 0}));
}

// Steps while the crane slews the load back and forth through 120 degrees and the hoist pays
// rope out and in, 2 to 4 m: the load swings all the while.
void BM_StepShippedCraneSlewingItsLoad(benchmark::State& state) {
    PhysicsWorld world;
    AddGround(world);
    AddShippedCrane(world);
    gw::JointLimits rope;
    int step = 0;
    const glm::quat up = glm::rotation(glm::vec3(1, 0, 0), glm::vec3(0, 1, 0));
    auto work = [&] {
        const float t = static_cast<float>(step++) * PhysicsWorld::kFixedStep;
        glm::vec3 tip;
        world.SetColliderPoses(CraneSlewedBy(kPi / 3 * std::sin(0.3f * t), &tip));
        world.SetJointFrames(kHoist, {{0, 0.25f, 0}, up}, {tip, up});
        rope.length = 3 + std::sin(t);
        world.SetJointLimits(kHoist, rope);
        world.Step();
    };
    for (int i = 0; i < 100; ++i) work();
    for (auto _ : state) work();
    state.counters["loadSpeed"] = glm::length(world.Velocity(kCraneLoad));
    state.counters["loadHeight"] = world.BodyPose(kCraneLoad).position.y;
}
BENCHMARK(BM_StepShippedCraneSlewingItsLoad)->Unit(benchmark::kMicrosecond);

constexpr PhysicsId kTrailer = 200, kPallet = 230;

// The shipped trailer on a ball hitch behind the machine's rear: 900 kg on four free wheels
// in tandem, its bed with rails and a headboard. Returns where it stands.
glm::vec3 AddTrailer(PhysicsWorld& world) {
    const glm::vec3 eye(0, 0.7f, -3);  // just behind the machine's rear
    const glm::vec3 trailerAt = eye - glm::vec3(0, 0.7f, 2.95f);
    BodyDesc trailer;
    trailer.name = "Trailer";
    trailer.mass = 900;
    trailer.centerOfMass = glm::vec3(0, 0.55f, 0);
    world.AddBody(kTrailer, trailer, {trailerAt});
    const std::pair<glm::vec3, glm::vec3> bed[] = {{{0, 0.86f, 0}, {2.0f, 0.14f, 3.6f}},
                                                   {{-0.97f, 1.05f, 0}, {0.06f, 0.24f, 3.6f}},
                                                   {{0.97f, 1.05f, 0}, {0.06f, 0.24f, 3.6f}},
                                                   {{0, 1.05f, -1.77f}, {2.0f, 0.24f, 0.06f}},
                                                   {{0, 1.23f, 1.77f}, {2.0f, 0.6f, 0.06f}}};
    PhysicsId collider = 210;
    for (const auto& [center, size] : bed) {
        world.AddCollider(collider++, {.name = "Bed", .center = center, .size = size}, kTrailer,
                          {});
    }
    for (int i = 0; i < 4; ++i) {
        world.AddWheel(220 + i, kTrailer,
                       {.name = "Wheel",
                        .position = {i % 2 ? 1.05f : -1.05f, 0.62f, i < 2 ? 0.5f : -0.5f},
                        .radius = 0.36f,
                        .spring = 30000,
                        .damper = 3200});
    }
    world.AddJoint(1,
                   JointAt(gw::JointType::Ball, kTrailer, trailerAt, kMachine, {}, eye, {0, 0, 1}));
    return trailerAt;
}

// A 300 kg fork pallet (deck, three runners, the goods) standing loose on the trailer's bed.
void AddPalletOnTrailer(PhysicsWorld& world, glm::vec3 trailerAt) {
    BodyDesc pallet;
    pallet.name = "Pallet";
    pallet.mass = 300;
    pallet.centerOfMass = glm::vec3(0, 0.45f, 0);
    world.AddBody(kPallet, pallet, {trailerAt + glm::vec3(0, 0.95f, -0.4f)});
    const std::pair<glm::vec3, glm::vec3> load[] = {{{0, 0.225f, 0}, {1.2f, 0.05f, 1.2f}},
                                                    {{-0.55f, 0.1f, 0}, {0.1f, 0.2f, 1.2f}},
                                                    {{0, 0.1f, 0}, {0.12f, 0.2f, 1.2f}},
                                                    {{0.55f, 0.1f, 0}, {0.1f, 0.2f, 1.2f}},
                                                    {{0, 0.55f, 0}, {1.0f, 0.6f, 1.0f}}};
    PhysicsId collider = 231;
    for (const auto& [center, size] : load) {
        world.AddCollider(collider++, {.name = "Pallet", .center = center, .size = size}, kPallet,
                          {});
    }
}

// The machine circling with the empty trailer behind it.
void BM_StepMachineTowingTrailer(benchmark::State& state) {
    PhysicsWorld world;
    AddGround(world);
    AddMachine(world);
    AddTrailer(world);
    StepWhileDriving(state, world);
}
BENCHMARK(BM_StepMachineTowingTrailer)->Unit(benchmark::kMicrosecond);

// The same with the towing level's load riding on the bed: the pallet's touch with the moving
// bed is worked out afresh every step.
void BM_StepMachineTowingLoadedTrailer(benchmark::State& state) {
    PhysicsWorld world;
    AddGround(world);
    AddMachine(world);
    AddPalletOnTrailer(world, AddTrailer(world));
    StepWhileDriving(state, world);
}
BENCHMARK(BM_StepMachineTowingLoadedTrailer)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
