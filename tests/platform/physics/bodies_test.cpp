// Rigid bodies: what moves them, what does not, and refusals of bad input.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "event_log.h"
#include "physics_scene.h"
#include "platform/log/log.h"

namespace gw::test {
namespace {

// Callers choose the ids. Throughout these tests kBox names a collider and kBody the body it
// belongs to.
constexpr PhysicsId kBox = 20;
constexpr PhysicsId kBody = 21;

// A valid description for tests to alter one field at a time. The name matters: refusals quote it,
// as in "Body 'Crate'".
BodyDesc Desc(float mass = 10.0f) {
    BodyDesc desc;
    desc.name = "Crate";
    desc.mass = mass;
    return desc;
}

TEST(BodyTest, AKinematicBodyIgnoresForcesGravityAndVelocity) {
    PhysicsWorld world;
    BodyDesc desc = Desc();
    desc.isKinematic = true;
    ASSERT_TRUE(world.AddBody(kBody, desc, {{1, 2, 3}}).ok());
    ASSERT_TRUE(world.AddCollider(kBox, {.name = "Crate"}, kBody, {}).ok());
    // Fifty steps let even a small leak of force or gravity add up to something visible.
    for (int i = 0; i < 50; ++i) {
        world.AddForce(kBody, {1e5f, 1e5f, 0});
        world.AddForce(kBody, {0, 0, 100}, ForceMode::VelocityChange);
        world.SetVelocity(kBody, {5, 5, 5});
        world.Step();
    }
    // Exact equality is meant: a kinematic body must not be moved at all by these calls, not even
    // by a rounding error.
    EXPECT_EQ(world.BodyPose(kBody).position, glm::vec3(1, 2, 3));
    EXPECT_EQ(world.Velocity(kBody), glm::vec3(0.0f));
}

TEST(BodyTest, WithoutGravityABodyDriftsOnAsItWas) {
    PhysicsWorld world;
    BodyDesc desc = Desc();
    desc.useGravity = false;
    ASSERT_TRUE(world.AddBody(kBody, desc, {{0, 5, 0}}).ok());
    ASSERT_TRUE(world.AddCollider(kBox, {.name = "Crate"}, kBody, {}).ok());
    world.SetVelocity(kBody, {1, 0, 0});
    // 1 m/s for 1 s moves the body 1 m along X, while its height must not change.
    StepFor(world, 1.0f);
    EXPECT_NEAR(world.BodyPose(kBody).position.y, 5.0f, 1e-5f);
    EXPECT_NEAR(world.BodyPose(kBody).position.x, 1.0f, 1e-4f);
    desc.useGravity = true;
    // Changing the description acts on the existing body, which goes on from where it is. Under
    // Earth gravity a fall of 1 s is about 4.9 m, from 5 to near 0.1, well below the limit of 1.
    ASSERT_TRUE(world.SetBodyDesc(kBody, desc).ok());
    StepFor(world, 1.0f);
    EXPECT_LT(world.BodyPose(kBody).position.y, 1.0f);
}

TEST(BodyTest, ForceModesChangeVelocityByTheirOwnMeasure) {
    // Mass 10, no ground: each push, applied for one step, must add 1 m/s along X.
    const struct {
        ForceMode mode;
        float amount;
    } cases[] = {
        {ForceMode::Force, 10 * 1 / PhysicsWorld::kFixedStep},
        {ForceMode::Acceleration, 1 / PhysicsWorld::kFixedStep},
        {ForceMode::Impulse, 10},
        {ForceMode::VelocityChange, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        // A new world for each mode, so that speed from one push does not count towards the next.
        PhysicsWorld world;
        ASSERT_TRUE(world.AddBody(kBody, Desc(10), {}).ok());
        ASSERT_TRUE(world.AddCollider(kBox, {.name = "Crate"}, kBody, {}).ok());
        world.AddForce(kBody, {c.amount, 0, 0}, c.mode);
        world.Step();
        EXPECT_NEAR(world.Velocity(kBody).x, 1.0f, 1e-4f);
        world.Step();  // a force lasts one step only
        EXPECT_NEAR(world.Velocity(kBody).x, 1.0f, 1e-4f);
    }
}

// A 4 m plank balanced on a narrow post at x = 0: which way it tips shows where its centre of
// mass is.
float PlankRightEndHeight(std::optional<glm::vec3> centerOfMass,
                          glm::bvec3 frozen = glm::bvec3(false)) {
    PhysicsWorld world;
    AddGround(world);
    // The post is 1 m high with its centre at 0.5, so its top is at 1. The plank is 0.2 m thick
    // and starts with its centre at 1.1, just resting on it.
    AddBox(world, 2, {0, 0.5f, 0}, {0.1f, 1, 1});
    BodyDesc desc = Desc();
    desc.centerOfMass = centerOfMass;
    desc.freezeRotation = frozen;
    // EXPECT is used because ASSERT returns without a value and cannot stand in a function that
    // returns float.
    EXPECT_TRUE(world.AddBody(kBody, desc, {{0, 1.1f, 0}}).ok());
    EXPECT_TRUE(world.AddCollider(kBox, {.name = "Plank", .size = {4, 0.2f, 1}}, kBody, {}).ok());
    StepFor(world, 3.0f);
    const Pose pose = world.BodyPose(kBody);
    // (2,0,0) is the right end of the 4 m plank in the body's own space. Turned and shifted by the
    // pose it gives the end's world height: 1.1 when level, less when the plank tips right, more
    // when it tips left.
    return (pose.position + pose.rotation * glm::vec3(2, 0, 0)).y;
}

TEST(BodyTest, TheCentreOfMassDecidesWhichWayAPlankTips) {
    EXPECT_NEAR(PlankRightEndHeight(std::nullopt), 1.1f, 0.03f);  // the middle of its volume
    // A centre of mass 1 m to the right lies far outside the post, which reaches only 0.05 m from
    // the middle, so that end must go down.
    EXPECT_LT(PlankRightEndHeight(glm::vec3(1, 0, 0)), 0.5f);
    EXPECT_GT(PlankRightEndHeight(glm::vec3(-1, 0, 0)), 1.5f);
    // Frozen about Z it cannot tip, wherever its weight is.
    EXPECT_NEAR(PlankRightEndHeight(glm::vec3(1, 0, 0), {false, false, true}), 1.1f, 0.05f);
}

TEST(BodyTest, SeveralCollidersMakeOneBody) {
    PhysicsWorld world;
    AddGround(world);
    ASSERT_TRUE(
        world.AddBody(kBody, Desc(), {{0, 3, 0}, glm::angleAxis(0.3f, glm::vec3(0, 0, 1))}).ok());
    // The two parts are offset in different ways, this one by the centre in its description and
    // the next by its pose on the body. Both must count.
    ASSERT_TRUE(world.AddCollider(30, {.name = "Left", .center = {-1, 0, 0}}, kBody, {}).ok());
    ASSERT_TRUE(
        world.AddCollider(31, {.name = "Right", .shape = ShapeType::Sphere}, kBody, {{1, 0, 0}})
            .ok());
    StepFor(world, 3.0f);
    // Dropped tilted, it lands on both and rests with the box flat and the ball touching.
    const Pose pose = world.BodyPose(kBody);
    // The same offsets as above, turned into world space. Both shapes reach 0.5 below their
    // centres, so a level rest puts each centre at height 0.5.
    const glm::vec3 left = pose.position + pose.rotation * glm::vec3(-1, 0, 0);
    const glm::vec3 right = pose.position + pose.rotation * glm::vec3(1, 0, 0);
    EXPECT_NEAR(left.y, 0.5f, 0.05f);
    EXPECT_NEAR(right.y, 0.5f, 0.05f);
}

// A part moved on its body (a machine's arm) takes its place, its weight and its catch with it.
TEST(BodyTest, AMovedPartCarriesWhatLandsOnItAndShiftsTheBalance) {
    PhysicsWorld world;
    AddGround(world);
    ASSERT_TRUE(world.AddBody(kBody, Desc(), {{0, 0.5f, 0}}).ok());
    ASSERT_TRUE(world.AddCollider(30, {.name = "Base"}, kBody, {}).ok());
    // The arm starts in the same place as the base. Parts of one body must not push each other
    // apart, so the body is still expected at 0.5 after a second.
    ASSERT_TRUE(world.AddCollider(31, {.name = "Arm"}, kBody, {}).ok());
    StepFor(world, 1.0f);
    ASSERT_NEAR(world.BodyPose(kBody).position.y, 0.5f, 0.02f);

    // Raised straight up, the arm catches a crate dropped onto it.
    world.SetColliderPose(31, {{0, 3, 0}});
    ASSERT_TRUE(world.AddBody(40, Desc(1.0f), {{0, 6, 0}}).ok());
    ASSERT_TRUE(world.AddCollider(41, {.name = "Crate"}, 40, {}).ok());
    StepFor(world, 2.0f);
    // The arm's centre is at 0.5 + 3 = 3.5 and its top at 4, so a 1 m crate lying on it has its
    // centre at 4.5.
    EXPECT_NEAR(world.BodyPose(40).position.y, 4.5f, 0.05f);
    EXPECT_NEAR(world.BodyPose(kBody).position.y, 0.5f, 0.02f);
    // With the crate gone, the tipping below can come only from the body's own parts.
    world.RemoveBody(40);

    // Swung out past the base's edge, its weight tips the body over towards it; the base
    // switched off meanwhile, and back on, is part of the body again.
    world.SetColliderEnabled(30, false);
    world.SetColliderEnabled(30, true);
    // The two parts are the same size, so the balance point lies midway, at x = 1. The base
    // reaches only to 0.5, so the body has to fall over.
    world.SetColliderPose(31, {{2, 1.5f, 0}});
    StepFor(world, 3.0f);
    const Pose pose = world.BodyPose(kBody);
    // The arm's centre starts this phase at 0.5 + 1.5 = 2, so a height under 1 means that it has
    // come down.
    EXPECT_LT((pose.position + pose.rotation * glm::vec3(2, 1.5f, 0)).y, 1.0f);
}

TEST(BodyTest, RemovingABodyLeavesItsCollidersWhereTheyWere) {
    PhysicsWorld world;
    AddGround(world);
    AddBox(world, kBox, {0, 0.5f, 0}, {2, 1, 2}, kBody);
    StepFor(world, 1.0f);
    world.RemoveBody(kBody);
    constexpr PhysicsId kFalling = 40, kFallingBody = 41;
    AddBox(world, kFalling, {0, 3, 0}, {1, 1, 1}, kFallingBody);
    StepFor(world, 2.0f);
    // The old box is static now and catches the new one on its top.
    EXPECT_NEAR(world.BodyPose(kFallingBody).position.y, 1.5f, 0.05f);
}

TEST(BodyTest, ADisabledBodyStopsAndGoesOnWhenEnabled) {
    PhysicsWorld world;
    AddBox(world, kBox, {0, 10, 0}, {1, 1, 1}, kBody);
    world.SetBodyEnabled(kBody, false);
    StepFor(world, 1.0f);
    // Exact, since a disabled body must not take part in the step at all.
    EXPECT_EQ(world.BodyPose(kBody).position.y, 10.0f);
    world.SetBodyEnabled(kBody, true);
    StepFor(world, 1.0f);
    // Under Earth gravity a fall of 1 s from 10 ends near 5.1. A body that was still disabled
    // would read 10.
    EXPECT_LT(world.BodyPose(kBody).position.y, 6.0f);
}

TEST(BodyTest, SwitchingToKinematicHoldsTheBodyAndBackLetsItFall) {
    PhysicsWorld world;
    AddBox(world, kBox, {0, 10, 0}, {1, 1, 1}, kBody);
    // The body is already falling when it is switched, so this also checks that its speed does not
    // carry it on as a kinematic body.
    StepFor(world, 0.5f);
    BodyDesc desc = Desc(100);
    desc.isKinematic = true;
    ASSERT_TRUE(world.SetBodyDesc(kBody, desc).ok());
    const float held = world.BodyPose(kBody).position.y;
    StepFor(world, 1.0f);
    EXPECT_EQ(world.BodyPose(kBody).position.y, held);
    desc.isKinematic = false;
    ASSERT_TRUE(world.SetBodyDesc(kBody, desc).ok());
    StepFor(world, 0.5f);
    // Half a second of falling from rest under Earth gravity is about 1.2 m, so the limit of 1 m
    // holds even if no speed was kept from before the switch.
    EXPECT_LT(world.BodyPose(kBody).position.y, held - 1.0f);
}

TEST(BodyTest, BodiesAsleepOnTheGroundCostTheStepNoTestEvenAfterAStaticColliderCame) {
    // A static collider that enters the world (a level's wall, a goal switched on) wakes
    // the bodies around it so that the two meet, but never the ground it stands on: what
    // sleeps on the ground stays out of the narrow phase.
    PhysicsWorld world;
    AddGround(world);
    constexpr PhysicsId kOther = 30, kOtherBody = 31, kWall = 40;
    AddBox(world, kBox, {0, 0.5f, 0}, {1, 1, 1}, kBody);
    AddBox(world, kOther, {-6, 0.5f, 0}, {1, 1, 1}, kOtherBody);
    StepFor(world, 4.0f);
    ASSERT_TRUE(world.Sleeping(kBody) && world.Sleeping(kOtherBody));
    EXPECT_EQ(world.PairsTested(), 0);

    AddBox(world, kWall, {0.8f, 0.5f, 0}, {0.6f, 1, 1});  // against the first box
    world.Step();
    EXPECT_FALSE(world.Sleeping(kBody));
    EXPECT_TRUE(world.Sleeping(kOtherBody));
    EXPECT_GT(world.PairsTested(), 0);
    StepFor(world, 4.0f);
    ASSERT_TRUE(world.Sleeping(kBody) && world.Sleeping(kOtherBody));
    EXPECT_EQ(world.PairsTested(), 0);
}
TEST(BodyTest, ABoxThrownAtTheTopOfASleepingStackWakesTheWholeStack) {
    // The step works out islands only over what can join an awake body: a stack asleep on
    // the ground is one island through its own pairs, so a hit on its top reaches the bottom,
    // while a box asleep beside nothing but the ground stays out of it.
    PhysicsWorld world;
    AddGround(world);
    constexpr PhysicsId kLonely = 50, kLonelyBody = 51, kThrown = 60, kThrownBody = 61;
    for (int i = 0; i < 3; ++i) {
        AddBox(world, kBox + 100 * i, {0, 0.5f + i, 0}, {1, 1, 1}, kBody + 100 * i);
    }
    AddBox(world, kLonely, {8, 0.5f, 0}, {1, 1, 1}, kLonelyBody);
    StepFor(world, 4.0f);
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(world.Sleeping(kBody + 100 * i));
    ASSERT_TRUE(world.Sleeping(kLonelyBody));

    AddBox(world, kThrown, {-3, 2.5f, 0}, {0.5f, 0.5f, 0.5f}, kThrownBody);
    world.SetVelocity(kThrownBody, {8, 0, 0});
    bool bottomWoke = false;
    for (int step = 0; step < 25 && !bottomWoke; ++step) {
        world.Step();
        bottomWoke = !world.Sleeping(kBody);
        // The bottom box wakes with the top one, in the step that the hit begins.
        if (!world.Sleeping(kBody + 200)) {
            EXPECT_TRUE(bottomWoke) << "step " << step;
        }
    }
    EXPECT_TRUE(bottomWoke);
    EXPECT_FALSE(world.Sleeping(kBody + 100));
    EXPECT_TRUE(world.Sleeping(kLonelyBody));
}

TEST(BadInputTest, RefusalsNameTheCallersObject) {
    // NaN compares false with everything, so a test such as "mass <= 0" would let it pass. That is
    // why it has its own rows.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    PhysicsWorld world;
    ASSERT_TRUE(world.AddBody(kBody, Desc(), {}).ok());
    // A refused object does not take its id, so the rows built by these helpers can use 99, 98 and
    // 97 over and over.
    auto collider = [&](ColliderDesc desc) { return world.AddCollider(99, desc, kBody, {}); };
    auto body = [&](float mass) {
        BodyDesc desc = Desc(mass);
        desc.name = "Tractor";
        return world.AddBody(98, desc, {});
    };
    auto wheel = [&](WheelDesc desc) { return world.AddWheel(97, kBody, desc); };
    // The calls run while the table is being built, from top to bottom, and the loop only compares
    // the stored statuses. "expected" is a part of the message and not all of it. In the row for
    // an id used twice the first add has to succeed, otherwise the row carries an error text that
    // cannot match.
    const struct {
        const char* name;
        PhysicsStatus status;
        const char* expected;
    } cases[] = {
        {"negative mass", body(-5), "Body 'Tractor': mass must be positive"},
        {"zero mass", body(0), "Body 'Tractor': mass must be positive"},
        {"NaN mass", body(nan), "Body 'Tractor': mass must be positive"},
        {"zero box size", collider({.name = "Lid", .size = {1, 0, 1}}),
         "Collider 'Lid': box size must be positive"},
        {"negative box size", collider({.name = "Lid", .size = {-1, 1, 1}}), "Collider 'Lid'"},
        {"zero radius", collider({.name = "Ball", .shape = ShapeType::Sphere, .radius = 0}),
         "Collider 'Ball': radius must be positive"},
        {"negative capsule height",
         collider({.name = "Pin", .shape = ShapeType::Capsule, .height = -1}),
         "Collider 'Pin': height"},
        {"zero cylinder height",
         collider({.name = "Drum", .shape = ShapeType::Cylinder, .height = 0}),
         "Collider 'Drum': height"},
        {"NaN centre", collider({.name = "Lid", .center = {nan, 0, 0}}), "Collider 'Lid': centre"},
        {"collider on a missing body", world.AddCollider(99, {.name = "Lid"}, 12345, {}),
         "Collider 'Lid': there is no body with id 12345"},
        {"collider id twice",
         world.AddCollider(1, {.name = "A"}, kBody, {}).ok()
             ? world.AddCollider(1, {.name = "B"}, kBody, {})
             : PhysicsStatus{"first add failed"},
         "Collider 'B': id 1 is already in use"},
        {"id 0", world.AddBody(kNoPhysicsId, Desc(), {}),
         "Body 'Crate': id 0 is kept for \"none\""},
        {"NaN pose", world.AddCollider(99, {.name = "Lid"}, kNoPhysicsId, {{nan, 0, 0}}),
         "Collider 'Lid': pose"},
        {"zero wheel radius", wheel({.name = "Front", .radius = 0}), "Wheel 'Front': radius"},
        {"negative spring", wheel({.name = "Front", .spring = -1}), "Wheel 'Front': spring"},
        {"negative grip", wheel({.name = "Front", .sidewaysGrip = -0.5f}),
         "Wheel 'Front': sideways grip"},
        {"wheel on a missing body", world.AddWheel(97, 555, {.name = "Front"}),
         "Wheel 'Front': there is no body"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(c.status.ok());
        // The whole message is printed on a mismatch, since the search alone would not show what
        // was said instead.
        EXPECT_NE(c.status.error.find(c.expected), std::string::npos) << c.status.error;
    }
}

TEST(BadInputTest, ARefusalIsLoggedAndLeavesNothingBehind) {
    ScopedLogCapture capture;
    PhysicsWorld world;
    AddGround(world);
    EXPECT_FALSE(world.AddBody(kBody, Desc(-1), {{0, 5, 0}}).ok());
    EXPECT_TRUE(capture.Contains("Body 'Crate': mass must be positive (got -1)"));
    // Nothing of the refused body exists: a collider cannot join it.
    EXPECT_FALSE(world.AddCollider(kBox, {.name = "Crate"}, kBody, {}).ok());
    // The same id works at once with a valid mass, so the refusal did not use it up.
    EXPECT_TRUE(world.AddBody(kBody, Desc(), {{0, 5, 0}}).ok());
}

TEST(BadInputTest, NumbersThatAreNotFiniteAreIgnored) {
    const float inf = std::numeric_limits<float>::infinity();
    ScopedLogCapture capture;
    PhysicsWorld world;
    // This helper names its body "Box", which is the name the log line at the end has to quote.
    AddBox(world, kBox, {0, 5, 0}, {1, 1, 1}, kBody);
    world.AddForce(kBody, {inf, 0, 0});
    world.SetVelocity(kBody, {0, inf, 0});
    world.SetBodyPose(kBody, {{0, -inf, 0}});
    world.Move(kBody, inf, -inf, false);
    world.Step();
    const glm::vec3 position = world.BodyPose(kBody).position;
    EXPECT_TRUE(std::isfinite(position.x) && std::isfinite(position.y));
    // The calls above must leave the body's motion as it was, so after one step it has barely
    // begun to fall from 5.
    EXPECT_NEAR(position.y, 5.0f, 0.01f);
    EXPECT_TRUE(capture.Contains("Body 'Box': ignored a force that is not finite"));
}

TEST(RemovedIdTest, CallsOnUnknownIdsDoNothingAndReadZeros) {
    PhysicsWorld world;
    AddGround(world);
    const Machine m = AddMachine(world);
    world.RemoveBody(m.body);
    // The second removal is deliberate: by now the id is unknown and the call must do nothing.
    world.RemoveBody(m.body);
    // Tries both kinds of unknown id: one that was valid until its removal and one that was never
    // given out.
    for (PhysicsId id : {m.body, PhysicsId{999}}) {
        world.SetBodyPose(id, {{1, 1, 1}});
        world.MoveKinematic(id, {{1, 1, 1}});
        world.AddForce(id, {1, 1, 1});
        world.SetVelocity(id, {1, 1, 1});
        world.SetAngularVelocity(id, {1, 1, 1});
        world.SetBodyEnabled(id, false);
        world.Move(id, 1, 1, true);
        world.SetVehicleTuning(id, MachineTuning());
        EXPECT_EQ(world.BodyPose(id).position, glm::vec3(0.0f));
        EXPECT_EQ(world.Velocity(id), glm::vec3(0.0f));
        EXPECT_EQ(world.ForwardSpeed(id), 0.0f);
    }
    // The machine's record keeps the wheel ids after its body is gone. Removing such a wheel must
    // be accepted, and reading it then gives no collider and a zero position.
    for (PhysicsId wheel : m.wheels) {
        world.RemoveWheel(wheel);
        EXPECT_EQ(world.GetWheelHit(wheel).collider, kNoPhysicsId);
        EXPECT_EQ(world.WheelPose(wheel).position, glm::vec3(0.0f));
    }
    world.RemoveCollider(999);
    world.SetColliderEnabled(999, false);
    world.SetColliderPose(999, {});
    // Unlike the calls above, this one returns a status, so an unknown body is reported to the
    // caller and not just passed over.
    EXPECT_FALSE(world.SetBodyDesc(m.body, Desc()).ok());
    // Stepping on afterwards would bring out anything half removed that the simulation still
    // refers to.
    StepFor(world, 0.5f);
}

}  // namespace
}  // namespace gw::test
