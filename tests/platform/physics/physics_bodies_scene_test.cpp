// Bodies as scene components: contacts heard once, kinematic and moved static colliders that
// push, teleports and velocities from scripts, settings changed at run time, bodies and
// colliders that come and go, and runs that repeat bit for bit.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "platform/core/engine.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/debug_lines.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/vehicle_controller.h"
#include "platform/prefs/memory_prefs.h"
#include "support/test_world.h"
#include "touch_probe.h"

using ::testing::ElementsAre;

namespace gw::test {
namespace {

// Each test builds a fresh world from a JSON scene that includes the ground, changes a component
// or a transform, runs fixed steps and then reads positions or what a TouchProbe heard. A step
// lasts 0.02 s, so 50 steps are one second; the expected distances below are worked out from that.
// Changes made between steps show up in the simulation once world.Step has run.
class SceneBodyTest : public testing::Test {
  protected:
    bool Load(const std::string& objects) {
        return world.Load(Scene(GroundJson() + "," + objects));
    }
    glm::vec3 Position(const std::string& path) {
        return world.Object(path).transform().position();
    }
    // The lookup is dereferenced unchecked, so the object must carry a Rigidbody, and the
    // reference is good only while that component exists.
    Rigidbody& Body(const std::string& path) {
        return *world.Object(path).GetComponent<Rigidbody>();
    }
    TouchProbe& Probe(const std::string& path) {
        return *world.Object(path).GetComponent<TouchProbe>();
    }
    PhysicsSystem& physics() { return *world.engine.system<PhysicsSystem>(); }

    // Declared before the world, which is given its address: members are destroyed in reverse
    // order, so the prefs outlive the world.
    MemoryPrefs prefs;
    TestWorld world{&prefs, true};
};

TEST_F(SceneBodyTest, OneTouchIsOneCollisionEnterNamingTheOtherBody) {
    // The crate's box sits on a child object: the contact still names the crate.
    ASSERT_TRUE(Load(R"({"name": "Crate", "tag": "Player", "transform": {"position": [0, 1.5, 0]},
        "components": [{"type": "Rigidbody", "fields": {"mass": 20}}, {"type": "TouchProbe"}],
        "children": [{"name": "Shell", "components": [{"type": "BoxCollider"}]}]})"));
    // Added before the first step, so that the ground's probe is there when the crate lands.
    world.Object("Ground").AddComponent<TouchProbe>();
    world.Step(150);  // falls, lands, rests

    // The whole list is compared: the crate rests for most of the 150 steps, and a second enter
    // during that time would fail here.
    EXPECT_THAT(Probe("Ground").heard, ElementsAre("CollisionEnter Crate#Player"));
    EXPECT_THAT(Probe("Crate").heard, ElementsAre("CollisionEnter Ground#Untagged"));
    // The reference points into the probe's own list, so it is read before stepping again, which
    // may add to that list.
    const Collision& onGround = Probe("Ground").collisions.front();
    // The collider is the child's box, although the text heard names the crate that owns the body.
    EXPECT_EQ(onGround.collider, world.Object("Crate/Shell").GetComponent<BoxCollider>());
    EXPECT_EQ(onGround.tag(), "Player");
    ASSERT_FALSE(onGround.contacts.empty());
    // Normals point from the other collider towards the one that hears it.
    EXPECT_NEAR(onGround.contacts.front().normal.y, -1.0f, 1e-3f);
    EXPECT_NEAR(Probe("Crate").collisions.front().contacts.front().normal.y, 1.0f, 1e-3f);
    // A drop of 1 m ends at about 4.4 m/s, since the square root of 2 * 9.8 * 1 is 4.4. The bounds
    // of 2 and 5 leave room for the solver but rule out a speed read after the landing had stopped
    // the crate.
    EXPECT_GT(Probe("Crate").collisions.front().relativeVelocity.y, -5.0f);
    EXPECT_LT(Probe("Crate").collisions.front().relativeVelocity.y, -2.0f);  // it was falling
    EXPECT_NEAR(Position("Crate").y, 0.5f, 0.02f);

    // After 20 steps, 0.4 s, the crate is about 0.8 m up (4 * 0.4 less 0.5 * 9.8 * 0.16) and would
    // not be back before about 0.8 s. So one exit is heard and no second enter.
    Body("Crate").SetVelocity({0, 4, 0});
    world.Step(20);
    EXPECT_THAT(Probe("Ground").heard,
                ElementsAre("CollisionEnter Crate#Player", "CollisionExit Crate#Player"));
}

TEST_F(SceneBodyTest, AKinematicBodyIgnoresForcesAndPushesWhereItsTransformGoes) {
    ASSERT_TRUE(Load(R"({"name": "Pusher", "transform": {"position": [-3, 1, 0]},
        "components": [{"type": "Rigidbody", "fields": {"isKinematic": true}},
                       {"type": "BoxCollider", "fields": {"size": [1, 2, 2]}}]},
      {"name": "Load", "transform": {"position": [0, 0.5, 0]},
        "components": [{"type": "Rigidbody", "fields": {"mass": 50}}, {"type": "BoxCollider"}]})"));
    Rigidbody& pusher = Body("Pusher");
    for (int i = 0; i < 50; ++i) {
        // Both kinds of push are tried, a large upward force and a direct change of velocity;
        // either would visibly move a dynamic body within these 50 steps.
        pusher.AddForce({0, 1e5f, 0});
        pusher.AddForce({0, 0, 10}, ForceKind::VelocityChange);
        world.Step();
    }
    // Compared exactly: the pose must come back untouched, not merely close.
    EXPECT_EQ(Position("Pusher"), glm::vec3(-3, 1, 0));

    // Moved by its transform, 2 m/s towards the load: the load is pushed along.
    for (int i = 0; i < 100; ++i) {
        GameObject& object = world.Object("Pusher");
        // 100 moves of 0.04 m take the pusher from x = -3 to x = 1. Its front face starts 2 m
        // short of the load, so contact comes after about half of them.
        object.transform().SetPosition(object.transform().position() + glm::vec3(0.04f, 0, 0));
        world.Step();
    }
    EXPECT_NEAR(Position("Pusher").x, 1.0f, 1e-4f);
    // The pusher's front face ends at 1.5, which puts the centre of the 1 m load near 2 or beyond;
    // 1.2 is a loose bound that a load left at 0 still fails.
    EXPECT_GT(Position("Load").x, 1.2f);
    // The velocity follows from the transform's moves: 0.04 m in 0.02 s is 2 m/s, though no
    // velocity was ever set.
    EXPECT_NEAR(pusher.velocity().x, 2.0f, 0.05f);
}

TEST_F(SceneBodyTest, AMovedStaticColliderFollowsAsAKinematicBodyKeepingItsTouches) {
    // A bucket without a body, a box resting on it, a load beside it.
    ASSERT_TRUE(Load(R"({"name": "Bucket", "transform": {"position": [0, 0.5, 0]},
        "components": [{"type": "BoxCollider", "fields": {"size": [2, 1, 2]}}]},
      {"name": "Rider", "transform": {"position": [0, 1.5, 0]}, "components": [
        {"type": "Rigidbody", "fields": {"mass": 5}}, {"type": "BoxCollider"},
        {"type": "TouchProbe"}]},
      {"name": "Load", "transform": {"position": [2.5, 0.5, 0]}, "components": [
        {"type": "Rigidbody", "fields": {"mass": 50}}, {"type": "BoxCollider"}]})"));
    // The rider starts exactly on the bucket's top at y = 1, so the touch begins without a fall.
    world.Step(50);
    ASSERT_THAT(Probe("Rider").heard, ElementsAre("CollisionEnter Bucket#Untagged"));

    // The arm lifts the bucket: becoming a moving body neither ends the rider's touch nor
    // starts it again.
    for (int i = 0; i < 25; ++i) {
        // 25 moves of 0.004 m lift the bucket by 0.1 m, slowly enough for the rider to stay on it,
        // hence 1.6 below.
        world.Object("Bucket").transform().Translate({0, 0.004f, 0}, true);
        world.Step();
    }
    EXPECT_NEAR(Position("Rider").y, 1.6f, 0.01f);
    EXPECT_THAT(Probe("Rider").heard, ElementsAre("CollisionEnter Bucket#Untagged"));
    // Then it sweeps into the load and pushes it away.
    for (int i = 0; i < 60; ++i) {
        // 60 moves of 0.03 m carry the bucket's right face from 1.0 to 2.8, past the load's near
        // face at 2.0. The lift of 0.1 m still leaves the two overlapping in height.
        world.Object("Bucket").transform().Translate({0.03f, 0, 0}, true);
        world.Step();
    }
    EXPECT_GT(Position("Load").x, 2.9f);
}

TEST_F(SceneBodyTest, TeleportPutsTheBodyThereAtRestAndSetVelocityMovesIt) {
    ASSERT_TRUE(Load(R"({"name": "Ball", "transform": {"position": [0, 3, 0]}, "components": [
        {"type": "Rigidbody", "fields": {"useGravity": false}},
        {"type": "SphereCollider"}]})"));
    GameObject& ball = world.Object("Ball");
    EXPECT_TRUE(physics().SetVelocity(ball, {4, 0, 0}));
    // The result tells whether there was a body to take the velocity, so the ground must give
    // false.
    EXPECT_FALSE(physics().SetVelocity(world.Object("Ground"), {4, 0, 0}));
    // 4 m/s for 25 steps of 0.02 s is 2 m; with gravity off nothing else acts on the ball.
    world.Step(25);
    EXPECT_NEAR(Position("Ball").x, 2.0f, 1e-3f);

    ball.transform().SetPosition({-10, 3, 5});
    // Called after the transform is set, this is what drops the old velocity: kept, 4 m/s would
    // carry the ball 2 m on to x = -8 in the next 25 steps. A plain SetPosition keeps the speed,
    // as a later test shows.
    physics().OnObjectTeleported(ball);
    world.Step(25);
    EXPECT_EQ(Position("Ball"), glm::vec3(-10, 3, 5));
    EXPECT_EQ(Body("Ball").velocity(), glm::vec3(0));
}

TEST_F(SceneBodyTest, ARestingBodySleepsUntilWokenAndOneWokenEveryStepStaysAwake) {
    ASSERT_TRUE(Load(R"({"name": "Crate", "transform": {"position": [0, 0.5, 0]},
        "components": [{"type": "Rigidbody", "fields": {"mass": 220}}, {"type": "BoxCollider"}]})"));
    Rigidbody& crate = Body("Crate");
    EXPECT_FALSE(crate.IsSleeping());
    world.Step(200);
    ASSERT_TRUE(crate.IsSleeping());
    const glm::vec3 rested = Position("Crate");

    crate.WakeUp();
    // One step is too short for the crate to fall asleep again, so the wake-up must still show.
    world.Step();
    EXPECT_FALSE(crate.IsSleeping());
    world.Step(200);
    EXPECT_TRUE(crate.IsSleeping());  // nothing moved it: it falls asleep again
    EXPECT_LT(glm::distance(Position("Crate"), rested), 1e-3f);

    for (int i = 0; i < 200; ++i) {
        // 200 steps were enough for sleep above, so staying awake this long shows that each call
        // starts the wait afresh.
        crate.WakeUp();
        world.Step();
        ASSERT_FALSE(crate.IsSleeping()) << "step " << i;
    }
    // Waking must not nudge the crate or let it sink, even 200 times over.
    EXPECT_NEAR(Position("Crate").y, rested.y, 1e-3f);
}

TEST_F(SceneBodyTest, AScriptMovingABodyPutsItThereWithItsSpeed) {
    ASSERT_TRUE(Load(R"({"name": "Ball", "transform": {"position": [0, 3, 0]}, "components": [
        {"type": "Rigidbody", "fields": {"useGravity": false}}, {"type": "SphereCollider"}]})"));
    Body("Ball").SetVelocity({0, 0, 2});
    world.Step(10);
    // No teleport is announced here, so the speed stays. The first 10 steps bring z to 0.4, this
    // line puts it back to 0, and 10 more at 2 m/s bring it to 0.4 again; a lost speed would leave
    // 0, an ignored move 0.8.
    world.Object("Ball").transform().SetPosition({5, 3, 0});
    world.Step(10);
    EXPECT_NEAR(Position("Ball").x, 5.0f, 1e-4f);
    EXPECT_NEAR(Position("Ball").z, 0.4f, 1e-3f);
}

TEST_F(SceneBodyTest, SettingsChangedAtRunTimeTakeEffectAtTheNextStep) {
    ASSERT_TRUE(Load(R"({"name": "Crate", "transform": {"position": [0, 5, 0]}, "components": [
        {"type": "Rigidbody", "fields": {"isKinematic": true}}, {"type": "BoxCollider"}]})"));
    world.Step(20);
    EXPECT_EQ(Position("Crate").y, 5.0f);
    Body("Crate").SetKinematic(false);
    world.Step(1);
    // A single step of falling is only about 4 mm, but it is enough to show that the change was
    // taken up at once.
    EXPECT_LT(Position("Crate").y, 5.0f);
    world.Step(30);
    // Written straight to the field, where the release above went through SetKinematic: both ways
    // must reach the simulation.
    Body("Crate").isKinematic = true;  // caught in the air
    // The step that takes up the change comes first, and the height after it is the one that must
    // hold exactly.
    world.Step(1);
    const float heldAt = Position("Crate").y;
    world.Step(20);
    EXPECT_EQ(Position("Crate").y, heldAt);
    // The crate would rest at 0.5, so a height above 0.6 shows that it was stopped in the air and
    // not by the ground.
    EXPECT_GT(heldAt, 0.6f);
}

TEST_F(SceneBodyTest, AChildColliderMovedOnItsBodyMovesInTheCompound) {
    ASSERT_TRUE(Load(R"({"name": "Loader", "transform": {"position": [0, 0.5, 0]},
        "components": [{"type": "Rigidbody", "fields": {"mass": 500}}, {"type": "BoxCollider",
                        "fields": {"size": [2, 1, 2]}}],
        "children": [{"name": "Arm", "transform": {"position": [0, 0, 1.5]}, "components": [
                       {"type": "BoxCollider", "fields": {"size": [0.4, 0.4, 1]}}]}]},
      {"name": "Sensor", "transform": {"position": [0, 4, 1.5]}, "components": [
        {"type": "BoxCollider", "fields": {"isTrigger": true, "size": [2, 1, 2]}},
        {"type": "TouchProbe"}]})"));
    world.Step(30);
    EXPECT_TRUE(Probe("Sensor").heard.empty());
    // On the loader's body at y = 0.5 this puts the arm at y = 4, z = 1.5, the middle of the
    // sensor, whose lower face is at 3.5. The body itself does not move.
    world.Object("Loader/Arm").transform().SetLocalPosition({0, 3.5f, 1.5f});
    world.Step(2);
    // Two steps give one enter and one stay. A trigger hears the name of the collider's own
    // object, Arm, not that of the body's object, Loader.
    EXPECT_THAT(Probe("Sensor").Sequence(),
                ElementsAre("TriggerEnter Arm#Untagged", "TriggerStay Arm#Untagged"));
}

TEST_F(SceneBodyTest, TwoChildCollidersMovedInOneStepBothTakeTheirNewPlaces) {
    ASSERT_TRUE(Load(R"({"name": "Loader", "transform": {"position": [0, 0.5, 0]},
        "components": [{"type": "Rigidbody", "fields": {"mass": 500}}, {"type": "BoxCollider",
                        "fields": {"size": [2, 1, 2]}}],
        "children": [
          {"name": "Arm", "transform": {"position": [0, 0, 1.5]}, "components": [
            {"type": "BoxCollider", "fields": {"size": [0.4, 0.4, 1]}}]},
          {"name": "Blade", "transform": {"position": [0, 0, -1.5]}, "components": [
            {"type": "BoxCollider", "fields": {"size": [0.4, 0.4, 1]}}]}]},
      {"name": "Sensor", "transform": {"position": [0, 4, 0]}, "components": [
        {"type": "BoxCollider", "fields": {"isTrigger": true, "size": [2, 1, 5]}},
        {"type": "TouchProbe"}]})"));
    world.Step(30);
    world.Object("Loader/Arm").transform().SetLocalPosition({0, 3.5f, 1.5f});
    // Both moves fall between the same two steps, so taking up the second must not lose the first.
    // The sensor reaches from z = -2.5 to 2.5 and covers both new places.
    world.Object("Loader/Blade").transform().SetLocalPosition({0, 3.5f, -1.5f});
    world.Step(1);
    // The order of the two enters is left open, and further entries are allowed.
    EXPECT_THAT(Probe("Sensor").Sequence(), testing::IsSupersetOf({"TriggerEnter Arm#Untagged",
                                                                   "TriggerEnter Blade#Untagged"}));
}

TEST_F(SceneBodyTest, ABodyAddedOrRemovedAtRunTimeTakesItsCollidersWithIt) {
    ASSERT_TRUE(Load(R"({"name": "Crate", "transform": {"position": [0, 3, 0]}, "components": [
        {"type": "BoxCollider"}]})"));
    world.Step(20);
    EXPECT_EQ(Position("Crate").y, 3.0f);  // static
    // The box already on the object must join the new body, or the crate would stay static.
    world.Object("Crate").AddComponent<Rigidbody>();
    world.Step(20);
    const float falling = Position("Crate").y;
    EXPECT_LT(falling, 2.9f);
    // This destroys the Rigidbody component alone; the crate and its box stay.
    world.engine.Destroy(&Body("Crate"));
    world.Step(20);
    // After 0.4 s of falling the crate does about 3.9 m/s, or 0.08 m a step, so 0.1 allows one
    // last step of fall.
    EXPECT_NEAR(Position("Crate").y, falling, 0.1f);  // static again where it was
    const float stopped = Position("Crate").y;
    world.Step(20);
    EXPECT_EQ(Position("Crate").y, stopped);
}

// Ten loose boxes tumbling off the driving machine's way, read back after four seconds.
std::vector<glm::vec3> RunYard() {
    MemoryPrefs prefs;
    // Prefs and world are made anew on each call, so that nothing carries over from one run to the
    // next.
    TestWorld world(&prefs, true);
    std::string boxes;
    // Neighbours are 0.45 m apart but 0.8 m wide, at heights 0.4, 1.3 and 2.2 in turn. They
    // overlap in x with gaps of 0.1 m in height, so they drop onto one another and make many
    // contacts.
    for (int i = 0; i < 10; ++i) {
        boxes += std::string(R"(, {"name": "Box)") + std::to_string(i) +
                 R"(", "transform": {"position": [)" +
                 std::to_string(-2.0f + 0.45f * static_cast<float>(i)) + ", " +
                 std::to_string(0.4f + 0.9f * static_cast<float>(i % 3)) + R"(, 8]},
            "components": [{"type": "Rigidbody", "fields": {"mass": 40}},
                           {"type": "BoxCollider", "fields": {"size": [0.8, 0.8, 0.8]}}]})";
    }
    // EXPECT and not ASSERT, because ASSERT needs a function that returns void.
    EXPECT_TRUE(world.Load(Scene(GroundJson() + "," + MachineJson() + boxes)));
    auto* controller = world.Object("Machine").GetComponent<VehicleController>();
    controller->Move(1, 0.3f, false);
    world.Step(200);
    // The machine comes first, so index 0 is the machine and 1 to 10 are the boxes.
    std::vector<glm::vec3> poses{world.Object("Machine").transform().position()};
    for (int i = 0; i < 10; ++i) {
        poses.push_back(
            world.Object(std::string("Box") + std::to_string(i)).transform().position());
    }
    return poses;
}

TEST(SceneDeterminism, TwoRunsWithTheSameInputsEndInTheSamePlaces) {
    const std::vector<glm::vec3> first = RunYard();
    const std::vector<glm::vec3> second = RunYard();
    ASSERT_EQ(first.size(), second.size());
    for (size_t i = 0; i < first.size(); ++i) {
        SCOPED_TRACE(i);
        // Compared with EXPECT_EQ and no tolerance: a difference in the last bit already counts as
        // a failure.
        EXPECT_EQ(first[i].x, second[i].x);
        EXPECT_EQ(first[i].y, second[i].y);
        EXPECT_EQ(first[i].z, second[i].z);
    }
    // Without this, two runs in which nothing moved would pass as well.
    EXPECT_GT(first[0].z, 8.0f);  // the machine did drive through the boxes
}

TEST_F(SceneBodyTest, TheDebugViewOutlinesWhatIsInTheWorld) {
    ASSERT_TRUE(Load(R"({"name": "Gate", "components": [
        {"type": "BoxCollider", "fields": {"isTrigger": true, "size": [4, 4, 2]}}]})"));
    world.Step();
    EXPECT_TRUE(physics().DebugLines().empty());
    physics().SetDebugView(true);
    // No step runs after the view is switched on: the lines must be there at once.
    const std::vector<DebugLine> lines = physics().DebugLines();
    EXPECT_GE(lines.size(), 24u);  // two boxes, twelve edges each
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const DebugLine& line) {
        return line.color == kDebugTriggerColor;
    }));
}

}  // namespace
}  // namespace gw::test
