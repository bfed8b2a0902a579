// Joints in the world: what each kind lets a body do, limits, breaking, bodies that go,
// fixed points that never move, and runs that repeat bit for bit.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include <glm/gtx/quaternion.hpp>

#include "physics_scene.h"
#include "platform/log/log.h"

namespace gw::test {
namespace {

constexpr PhysicsId kBody = 20, kOther = 30, kJoint = 1;

void AddCrate(PhysicsWorld& world, PhysicsId body, glm::vec3 at, glm::vec3 size = {1, 1, 1},
              float mass = 100) {
    AddBox(world, body + 1, at, size, body, mass);
}

// A joint at a world point with its axis along a world direction, between bodies standing
// unturned at `bodyAt` and `connectedAt` (the world's origin for no connected body).
JointDesc At(JointType type, glm::vec3 point, glm::vec3 axis, glm::vec3 bodyAt,
             PhysicsId connected = kNoPhysicsId, glm::vec3 connectedAt = glm::vec3(0)) {
    const glm::quat turn = glm::rotation(glm::vec3(1, 0, 0), glm::normalize(axis));
    JointDesc desc;
    desc.name = "Pin";
    desc.type = type;
    desc.body = kBody;
    desc.connectedBody = connected;
    desc.frame = {point - bodyAt, turn};
    desc.connectedFrame = {point - connectedAt, turn};
    return desc;
}

// A rope from `top` in the world down to the top of the crate standing at `crateAt`.
JointDesc Rope(glm::vec3 top, glm::vec3 crateAt, float length) {
    JointDesc desc = At(JointType::Rope, crateAt + glm::vec3(0, 0.5f, 0), {0, 1, 0}, crateAt);
    desc.connectedFrame.position = top;
    desc.limits.length = length;
    return desc;
}

glm::vec3 PointOf(const PhysicsWorld& world, PhysicsId body, glm::vec3 local) {
    const Pose pose = world.BodyPose(body);
    return pose.position + pose.rotation * local;
}

// The plank's turn about Z in degrees, from lying along +X.
float PlankAngle(const PhysicsWorld& world) {
    const glm::vec3 along = world.BodyPose(kBody).rotation * glm::vec3(1, 0, 0);
    return glm::degrees(std::atan2(along.y, along.x));
}

// A 2 m plank lying along +X from a pin at (0, 5, 0) in the world, turning about Z.
void AddHingedPlank(PhysicsWorld& world, const JointLimits& limits) {
    AddCrate(world, kBody, {1, 5, 0}, {2, 0.2f, 0.2f}, 20);
    JointDesc desc = At(JointType::Hinge, {0, 5, 0}, {0, 0, 1}, {1, 5, 0});
    desc.limits = limits;
    ASSERT_TRUE(world.AddJoint(kJoint, desc).ok());
}

TEST(JointTest, AHingedPlankTurnsAboutItsPinWithinItsLimits) {
    JointLimits free;
    JointLimits limited;
    limited.hingeLimited = true;
    limited.minAngle = -30;
    limited.maxAngle = 45;
    JointLimits wide = limited;
    wide.minAngle = -150;
    wide.maxAngle = 150;
    const struct {
        const char* name;
        JointLimits limits;
        float lowest, highest;  // the range the plank must sweep, thrown upwards
    } cases[] = {{"free", free, -170, 170},
                 {"limited", limited, -30, 45},
                 {"wide", wide, 0, 150}};  // past the top, it rests on the upper stop
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsWorld world;
        AddHingedPlank(world, c.limits);
        // Thrown upwards about the pin: over the top when free, against both stops when
        // limited.
        world.SetAngularVelocity(kBody, {0, 0, 5});
        world.SetVelocity(kBody, {0, 5, 0});
        float lowest = 0, highest = 0, pinDrift = 0, offAxis = 0;
        for (int i = 0; i < StepsIn(4.0f); ++i) {
            world.Step();
            const float angle = PlankAngle(world);
            lowest = std::min(lowest, angle);
            highest = std::max(highest, angle);
            pinDrift = std::max(
                pinDrift, glm::length(PointOf(world, kBody, {-1, 0, 0}) - glm::vec3(0, 5, 0)));
            offAxis = std::max(
                offAxis, std::abs((world.BodyPose(kBody).rotation * glm::vec3(0, 0, 1)).z - 1));
        }
        EXPECT_LT(pinDrift, 0.06f);  // a few centimetres as it strikes a stop at speed
        EXPECT_LT(offAxis, 1e-3f);   // it turned about the pin's axis only
        if (c.limits.hingeLimited) {
            EXPECT_GT(lowest, c.limits.minAngle - 5);
            EXPECT_LT(highest, c.limits.maxAngle + 5);
        }
        EXPECT_LT(lowest, c.lowest + 5);
        EXPECT_GT(highest, c.highest - 5);
    }
}

TEST(JointTest, ABallJointKeepsTheAnchorsTogetherAndSwingsEveryWayWithinItsCone) {
    for (const bool limited : {false, true}) {
        SCOPED_TRACE(limited);
        PhysicsWorld world;
        // A crate hung by its top from (0, 5, 0), pushed sideways and along.
        AddCrate(world, kBody, {0, 4.5f, 0});
        JointDesc desc = At(JointType::Ball, {0, 5, 0}, {0, -1, 0}, {0, 4.5f, 0});
        desc.limits.ballLimited = limited;
        desc.limits.swingLimit = 20;
        desc.limits.twistLimit = 10;
        ASSERT_TRUE(world.AddJoint(kJoint, desc).ok());
        world.SetVelocity(kBody, {3, 0, 2});
        world.SetAngularVelocity(kBody, {0, 4, 0});
        float drift = 0, swing = 0;
        glm::vec3 reach(0);
        for (int i = 0; i < StepsIn(3.0f); ++i) {
            world.Step();
            drift = std::max(drift,
                             glm::length(PointOf(world, kBody, {0, 0.5f, 0}) - glm::vec3(0, 5, 0)));
            const glm::vec3 down = world.BodyPose(kBody).rotation * glm::vec3(0, -1, 0);
            swing = std::max(swing, glm::degrees(std::acos(std::clamp(-down.y, -1.0f, 1.0f))));
            reach = glm::max(reach, glm::abs(world.BodyPose(kBody).position));
        }
        EXPECT_LT(drift, 0.02f);
        EXPECT_GT(reach.x, 0.1f);
        EXPECT_GT(reach.z, 0.1f);
        if (limited) {
            EXPECT_LT(swing, 25.0f);
        } else {
            EXPECT_GT(swing, 40.0f);
        }
    }
}

TEST(JointTest, AFixedJointMakesTwoBodiesFallAndLandAsOne) {
    PhysicsWorld world;
    AddGround(world);
    AddCrate(world, kBody, {0, 3, 0});
    AddCrate(world, kOther, {1.2f, 3.4f, 0}, {1, 1, 1}, 10);
    ASSERT_TRUE(world
                    .AddJoint(kJoint, At(JointType::Fixed, {0.6f, 3.2f, 0}, {1, 0, 0}, {0, 3, 0},
                                         kOther, {1.2f, 3.4f, 0}))
                    .ok());
    world.SetAngularVelocity(kBody, {1, 0, 2});
    StepFor(world, 3.0f);
    const Pose a = world.BodyPose(kBody), b = world.BodyPose(kOther);
    // Landed, the heavy one under the light one hanging off its side as they were.
    EXPECT_LT(std::min(a.position.y, b.position.y), 1.5f);
    const glm::vec3 offset = glm::inverse(a.rotation) * (b.position - a.position);
    EXPECT_NEAR(glm::length(offset - glm::vec3(1.2f, 0.4f, 0)), 0.0f, 0.03f);
    EXPECT_GT(std::abs(glm::dot(a.rotation, b.rotation)), 0.9995f);
}

TEST(JointTest, AJointPastItsBreakForceLetsGoAndIsReportedOnce) {
    // 100 kg weighs 981 N: a 500 N joint breaks at once; a 5000 N one holds until jerked.
    PhysicsWorld world;
    AddCrate(world, kBody, {0, 4.5f, 0});
    AddCrate(world, kOther, {3, 4.5f, 0});
    JointDesc weak = At(JointType::Fixed, {0, 5, 0}, {1, 0, 0}, {0, 4.5f, 0});
    weak.breakForce = 500;
    ASSERT_TRUE(world.AddJoint(kJoint, weak).ok());
    JointDesc strong = At(JointType::Ball, {3, 5, 0}, {1, 0, 0}, {3, 4.5f, 0});
    strong.body = kOther;
    strong.breakForce = 5000;
    ASSERT_TRUE(world.AddJoint(kJoint + 1, strong).ok());

    world.Step();
    EXPECT_EQ(world.BrokenJoints(), std::vector<PhysicsId>{kJoint});
    EXPECT_TRUE(world.JointBroken(kJoint));
    StepFor(world, 1.0f);
    EXPECT_TRUE(world.BrokenJoints().empty());
    EXPECT_LT(world.BodyPose(kBody).position.y, 0.0f);  // fell free
    EXPECT_NEAR(world.BodyPose(kOther).position.y, 4.5f, 0.02f);

    world.AddForce(kOther, {0, -30, 0}, ForceMode::VelocityChange);
    world.Step();
    EXPECT_EQ(world.BrokenJoints(), std::vector<PhysicsId>{kJoint + 1});
    StepFor(world, 0.5f);
    EXPECT_LT(world.BodyPose(kOther).position.y, 0.0f);
}

TEST(JointTest, AFixedPointOrAKinematicBodyNeverMovesHoweverHardItIsPulled) {
    for (const bool kinematic : {false, true}) {
        SCOPED_TRACE(kinematic);
        PhysicsWorld world;
        AddCrate(world, kBody, {0, 4.5f, 0}, {1, 1, 1}, 1000);
        JointDesc desc = At(JointType::Ball, {0, 5, 0}, {1, 0, 0}, {0, 4.5f, 0});
        if (kinematic) {
            BodyDesc post;
            post.name = "Post";
            post.isKinematic = true;
            ASSERT_TRUE(world.AddBody(kOther, post, {{0, 6, 0}}).ok());
            ASSERT_TRUE(world.AddCollider(kOther + 1, {.name = "Post"}, kOther, {}).ok());
            desc.connectedBody = kOther;
            desc.connectedFrame.position = {0, -1, 0};
        }
        ASSERT_TRUE(world.AddJoint(kJoint, desc).ok());
        world.SetVelocity(kBody, {10, 0, 0});
        StepFor(world, 2.0f);
        EXPECT_LT(glm::length(PointOf(world, kBody, {0, 0.5f, 0}) - glm::vec3(0, 5, 0)), 0.05f);
        if (kinematic) {
            EXPECT_EQ(world.BodyPose(kOther).position, glm::vec3(0, 6, 0));
        }
    }
}

TEST(JointTest, AJointGoesWithEitherBodyAndTheOtherFallsFree) {
    // An upper crate hangs from the world, a lower one from the upper; either is removed.
    for (const PhysicsId removed : {kBody, kOther}) {
        SCOPED_TRACE(removed);
        PhysicsWorld world;
        AddCrate(world, kBody, {0, 4.5f, 0});
        AddCrate(world, kOther, {0, 3.0f, 0});
        ASSERT_TRUE(world.AddJoint(kJoint, Rope({0, 6, 0}, {0, 4.5f, 0}, 1)).ok());
        JointDesc lower =
            At(JointType::Ball, {0, 3.75f, 0}, {0, 1, 0}, {0, 3, 0}, kBody, {0, 4.5f, 0});
        lower.body = kOther;
        ASSERT_TRUE(world.AddJoint(kJoint + 1, lower).ok());
        StepFor(world, 1.0f);
        ASSERT_NEAR(world.BodyPose(kOther).position.y, 3.0f, 0.05f);

        world.RemoveBody(removed);
        StepFor(world, 1.0f);
        EXPECT_FALSE(world.JointBroken(kJoint + 1));  // gone, not broken
        if (removed == kBody) {
            EXPECT_LT(world.BodyPose(kOther).position.y, 0.0f);
        } else {
            EXPECT_NEAR(world.BodyPose(kBody).position.y, 4.5f, 0.05f);  // on its own rope
        }
    }
}

TEST(JointTest, ADisabledBodysJointsPauseAndHoldAgainWhenItIsBack) {
    PhysicsWorld world;
    AddCrate(world, kBody, {0, 4.5f, 0});
    ASSERT_TRUE(
        world.AddJoint(kJoint, At(JointType::Ball, {0, 5, 0}, {1, 0, 0}, {0, 4.5f, 0})).ok());
    world.SetBodyEnabled(kBody, false);
    StepFor(world, 0.5f);
    world.SetBodyEnabled(kBody, true);
    StepFor(world, 1.0f);
    EXPECT_NEAR(world.BodyPose(kBody).position.y, 4.5f, 0.02f);
}

TEST(JointTest, RemovingAJointWakesWhatItHeldAsleep) {
    PhysicsWorld world;
    AddCrate(world, kBody, {0, 4.5f, 0});
    ASSERT_TRUE(
        world.AddJoint(kJoint, At(JointType::Fixed, {0, 5, 0}, {1, 0, 0}, {0, 4.5f, 0})).ok());
    StepFor(world, 4.0f);
    ASSERT_TRUE(world.Sleeping(kBody));
    world.RemoveJoint(kJoint);
    StepFor(world, 1.0f);
    EXPECT_LT(world.BodyPose(kBody).position.y, 0.0f);
}

TEST(JointTest, ALoadSwingingGentlyKeepsSwingingAndSleepsOnceItHangsStill) {
    PhysicsWorld world;
    AddCrate(world, kBody, {0, 6.5f, 0});
    ASSERT_TRUE(world.AddJoint(kJoint, Rope({0, 10, 0}, {0, 6.5f, 0}, 3)).ok());
    world.SetVelocity(kBody, {0.3f, 0, 0});
    float fastest = 0;
    for (int i = 0; i < StepsIn(6.0f); ++i) {
        world.Step();
        if (i > StepsIn(5.0f)) fastest = std::max(fastest, glm::length(world.Velocity(kBody)));
    }
    EXPECT_FALSE(world.Sleeping(kBody));
    EXPECT_GT(fastest, 0.1f);
    // Stopped by hand, it hangs still and goes to sleep.
    world.SetBodyPose(kBody, {{0, 6.5f, 0}});
    world.SetVelocity(kBody, glm::vec3(0));
    StepFor(world, 3.0f);
    EXPECT_TRUE(world.Sleeping(kBody));
}

TEST(JointTest, TheAnchorStaysPutWhenTheBodysCentreOfMassMoves) {
    // The hinged plank gains a heavy part at its far end: its centre moves, its pin does not.
    PhysicsWorld world;
    AddHingedPlank(world, {});
    StepFor(world, 0.5f);
    ASSERT_TRUE(
        world.AddCollider(kBody + 2, {.name = "Weight", .center = {1, 0, 0}}, kBody, {}).ok());
    for (int i = 0; i < StepsIn(1.0f); ++i) {
        world.Step();
        ASSERT_LT(glm::length(PointOf(world, kBody, {-1, 0, 0}) - glm::vec3(0, 5, 0)), 0.02f);
    }
}

TEST(JointTest, ARopesLengthChangedStepByStepLiftsAndLowersItsLoad) {
    PhysicsWorld world;
    AddCrate(world, kBody, {0, 6.5f, 0});
    ASSERT_TRUE(world.AddJoint(kJoint, Rope({0, 10, 0}, {0, 6.5f, 0}, 3)).ok());
    StepFor(world, 1.0f);
    EXPECT_NEAR(world.BodyPose(kBody).position.y, 6.5f, 0.02f);
    // A hoist at 1 m/s, both ways, with the load asleep in between.
    JointLimits limits;
    auto hoist = [&](float to) {
        while (std::abs(limits.length - to) > 1e-4f) {
            limits.length += std::clamp(to - limits.length, -0.02f, 0.02f);
            ASSERT_TRUE(world.SetJointLimits(kJoint, limits).ok());
            world.Step();
        }
        StepFor(world, 4.0f);
    };
    limits.length = 3;
    hoist(1);
    EXPECT_NEAR(world.BodyPose(kBody).position.y, 8.5f, 0.03f);
    ASSERT_TRUE(world.Sleeping(kBody));
    hoist(5);
    EXPECT_NEAR(world.BodyPose(kBody).position.y, 4.5f, 0.03f);
    // Made longer than it hangs, the rope lies slack until the load falls to it.
    AddCrate(world, kOther, {3, 6.5f, 0});
    JointDesc slack = Rope({3, 10, 0}, {3, 6.5f, 0}, 6);
    slack.body = kOther;
    ASSERT_TRUE(world.AddJoint(kJoint + 1, slack).ok());
    StepFor(world, 3.0f);
    EXPECT_NEAR(world.BodyPose(kOther).position.y, 3.5f, 0.03f);
}

TEST(JointTest, AJointBetweenABodyAndItselfOrWithBadNumbersIsRefused) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    ScopedLogCapture capture;
    PhysicsWorld world;
    AddCrate(world, kBody, {0, 5, 0});
    auto joint = [&](auto change) {
        JointDesc desc = At(JointType::Hinge, {0, 5, 0}, {1, 0, 0}, {0, 5, 0});
        desc.name = "Hitch";
        change(desc);
        return world.AddJoint(kJoint, desc);
    };
    const struct {
        const char* name;
        PhysicsStatus status;
        const char* expected;
    } cases[] = {
        {"to itself", joint([](JointDesc& d) { d.connectedBody = kBody; }),
         "Joint 'Hitch': both ends are on body 20"},
        {"missing body", joint([](JointDesc& d) { d.connectedBody = 77; }),
         "Joint 'Hitch': there is no body with id 77"},
        {"stops the wrong way round", joint([](JointDesc& d) {
             d.limits.hingeLimited = true;
             d.limits.minAngle = 10;
             d.limits.maxAngle = -10;
         }),
         "Joint 'Hitch': hinge limits must lie in -180..180 degrees with min <= max"},
        {"negative rope", joint([](JointDesc& d) {
             d.type = JointType::Rope;
             d.limits.length = -1;
         }),
         "Joint 'Hitch': rope length must not be negative"},
        {"zero break force", joint([](JointDesc& d) { d.breakForce = 0; }),
         "Joint 'Hitch': break force must be positive"},
        {"NaN frame", joint([&](JointDesc& d) { d.frame.position.x = nan; }),
         "Joint 'Hitch': frames must be finite"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(c.status.ok());
        EXPECT_NE(c.status.error.find(c.expected), std::string::npos) << c.status.error;
        EXPECT_TRUE(capture.Contains(c.expected));
    }
    // Nothing was made, and a bad limit later is refused with the joint kept as it was.
    world.RemoveJoint(kJoint);
    ASSERT_TRUE(world.AddJoint(kJoint, Rope({0, 7, 0}, {0, 5, 0}, 1.5f)).ok());
    JointLimits bad;
    bad.length = nan;
    EXPECT_FALSE(world.SetJointLimits(kJoint, bad).ok());
    StepFor(world, 1.0f);
    EXPECT_NEAR(world.BodyPose(kBody).position.y, 5.0f, 0.02f);
}

// A 1500 kg trailer, 2.2 x 1.2 x 4 m, on two free wheels at its rear: the hitch at its
// front holds it up.
void AddTrailer(PhysicsWorld& world, PhysicsId body, glm::vec3 at) {
    BodyDesc desc;
    desc.name = "Trailer";
    desc.mass = 1500;
    ASSERT_TRUE(world.AddBody(body, desc, {at}).ok());
    ColliderDesc bed{.name = "Bed", .center = {0, 1.3f, 0}, .size = {2.2f, 1.2f, 4}};
    ASSERT_TRUE(world.AddCollider(body + 1, bed, body, {}).ok());
    for (int i = 0; i < 2; ++i) {
        WheelDesc wheel{.name = "Wheel",
                        .position = {i ? 1.0f : -1.0f, 0.9f, -1.2f},
                        .radius = 0.5f,
                        .spring = 40000,
                        .damper = 4500};
        ASSERT_TRUE(world.AddWheel(body + 2 + i, body, wheel).ok());
    }
}

// A boom on a hinge to a static mast, a rope of three segments and a load swinging at its
// end, and a trailer on a ball hitch behind a driving machine.
class CraneYard {
  public:
    CraneYard() {
        AddGround(world);
        AddBox(world, 2, {-20.6f, 4.75f, 0}, {1, 9.5f, 1});  // the mast
        AddCrate(world, 40, {-16, 10, 0}, {8, 0.5f, 0.5f}, 500);
        JointDesc boom = At(JointType::Hinge, {-20, 10, 0}, {0, 0, 1}, {-16, 10, 0});
        boom.body = 40;
        boom.limits = {.hingeLimited = true, .minAngle = -20, .maxAngle = 20};
        EXPECT_TRUE(world.AddJoint(1, boom).ok());
        glm::vec3 above(-12, 10, 0);
        PhysicsId upper = 40;
        glm::vec3 upperAt(-16, 10, 0);
        for (int i = 0; i < 4; ++i) {
            const PhysicsId segment = 50 + 10 * i;
            const float size = i < 3 ? 0.2f : 1.0f;  // the last is the load
            const glm::vec3 at = above - glm::vec3(0, 0.5f + size / 2, 0);
            AddCrate(world, segment, at, glm::vec3(size), i < 3 ? 20.0f : 200.0f);
            JointDesc link = At(JointType::Ball, above, {0, 1, 0}, at, upper, upperAt);
            link.body = segment;
            EXPECT_TRUE(world.AddJoint(2 + i, link).ok());
            above = at - glm::vec3(0, size / 2, 0);
            upper = segment;
            upperAt = at;
        }
        world.SetVelocity(80, {2, 0, 1});
        AddTrailer(world, kTrailer, {0, 0, -6});
        machine = AddMachine(world);
        JointDesc hitch = At(JointType::Ball, {0, 1, -3.5f}, {0, 0, 1}, {0, 0, -6}, machine.body);
        hitch.body = kTrailer;
        EXPECT_TRUE(world.AddJoint(10, hitch).ok());
    }

    std::vector<unsigned char> Run(int steps) {
        std::vector<unsigned char> record;
        for (int step = 0; step < steps; ++step) {
            world.Move(machine.body, 1, step > 100 ? 0.5f : 0, false);
            world.Step();
            for (PhysicsId body : {PhysicsId{40}, PhysicsId{50}, PhysicsId{60}, PhysicsId{70},
                                   PhysicsId{80}, kTrailer, machine.body}) {
                AppendPose(record, world, body);
            }
        }
        return record;
    }

    static constexpr PhysicsId kTrailer = 200;
    PhysicsWorld world;
    Machine machine;
};

TEST(JointDeterminismTest, TwoRunsOfACraneAndATrailerMatchBitForBit) {
    constexpr int kSteps = 400;
    const std::vector<unsigned char> first = CraneYard().Run(kSteps);
    const std::vector<unsigned char> second = CraneYard().Run(kSteps);
    ASSERT_EQ(first.size(), second.size());
    EXPECT_EQ(std::memcmp(first.data(), second.data(), first.size()), 0);

    // And it was no still life: the load swings below the boom and the trailer follows.
    CraneYard yard;
    yard.Run(kSteps);
    const glm::vec3 load = yard.world.BodyPose(80).position;
    EXPECT_GT(load.y, 2.0f);
    EXPECT_GT(glm::length(yard.world.Velocity(80)), 0.1f);
    const glm::vec3 machine = yard.world.BodyPose(yard.machine.body).position;
    const glm::vec3 trailer = yard.world.BodyPose(CraneYard::kTrailer).position;
    EXPECT_GT(glm::length(machine), 20.0f);
    EXPECT_LT(glm::length(machine - trailer), 6.05f);
    EXPECT_GT(glm::length(machine - trailer), 4.5f);
}

}  // namespace
}  // namespace gw::test
