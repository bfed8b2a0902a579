// Contacts: one enter when a touch starts, one exit when it ends, with points and velocity.

#include <gtest/gtest.h>

#include "event_log.h"
#include "physics_scene.h"

namespace gw::test {
namespace {

constexpr PhysicsId kBox = 20;
constexpr PhysicsId kBoxBody = 21;

TEST(CollisionTest, OneTouchGivesOneEnterAndLiftingItGivesOneExit) {
    PhysicsWorld world;
    AddGround(world);
    AddBox(world, kBox, {0, 1.5f, 0}, {1, 1, 1}, kBoxBody);
    EventLog log(world);
    log.StepFor(4.0f);  // falls, lands, settles, sleeps

    ASSERT_EQ(log.CollisionCount(ContactPhase::Enter), 1);
    EXPECT_EQ(log.CollisionCount(ContactPhase::Exit), 0);
    const CollisionEvent& enter = log.collisions().front().event;
    // The ground has the lower id, so it is the event's collider.
    EXPECT_EQ(enter.collider, kGround);
    EXPECT_EQ(enter.other, kBox);
    ASSERT_FALSE(enter.points.empty());
    for (const ContactPoint& p : enter.points) {
        EXPECT_NEAR(p.point.y, 0.0f, 0.05f);
        EXPECT_NEAR(p.normal.y, -1.0f, 1e-3f);  // from the box towards the ground
    }
    // The ground meets a box falling at about sqrt(2 g h) = 4.4 m/s.
    EXPECT_NEAR(enter.relativeVelocity.y, 4.4f, 0.3f);

    const CollisionEvent seenByBox = enter.Mirrored();
    EXPECT_EQ(seenByBox.collider, kBox);
    EXPECT_EQ(seenByBox.other, kGround);
    EXPECT_NEAR(seenByBox.points.front().normal.y, 1.0f, 1e-3f);
    EXPECT_LT(seenByBox.relativeVelocity.y, -4.0f);

    world.SetBodyPose(kBoxBody, {{0, 5, 0}});
    log.Step();
    EXPECT_EQ(log.CollisionCount(ContactPhase::Exit), 1);
    EXPECT_TRUE(log.collisions().back().event.points.empty());
}

TEST(CollisionTest, RemovingATouchingColliderEndsTheTouch) {
    PhysicsWorld world;
    AddGround(world);
    AddBox(world, kBox, {0, 0.5f, 0}, {1, 1, 1}, kBoxBody);
    EventLog log(world);
    log.StepFor(0.5f);
    world.RemoveCollider(kBox);
    world.RemoveCollider(kBox);  // twice: the second does nothing
    log.StepFor(0.5f);
    EXPECT_EQ(log.CollisionCount(ContactPhase::Enter), 1);
    EXPECT_EQ(log.CollisionCount(ContactPhase::Exit), 1);
}

TEST(CollisionTest, KinematicBodiesPushLoadsAndReportIt) {
    PhysicsWorld world;
    AddGround(world);
    constexpr PhysicsId kPaddle = 30, kPaddleBody = 31;
    BodyDesc desc;
    desc.name = "Arm";
    desc.isKinematic = true;
    ASSERT_TRUE(world.AddBody(kPaddleBody, desc, {{-2, 0.6f, 0}}).ok());
    ASSERT_TRUE(
        world.AddCollider(kPaddle, {.name = "Arm", .size = {0.4f, 1, 2}}, kPaddleBody, {}).ok());
    AddBox(world, kBox, {0, 0.5f, 0}, {1, 1, 1}, kBoxBody, 50);
    EventLog log(world);
    log.StepFor(1.0f);
    for (float x = -2; x < 2; x += 0.04f) {
        world.MoveKinematic(kPaddleBody, {{x, 0.6f, 0}});
        log.Step();
    }
    // The arm went from x = -2 to 2 and the box, in front of it, was shoved along.
    EXPECT_GT(world.BodyPose(kBoxBody).position.x, 1.5f);
    EXPECT_NEAR(world.BodyPose(kPaddleBody).position.x, 2.0f, 0.05f);
    // The arm's velocity is the speed it was moved at.
    EXPECT_NEAR(world.Velocity(kPaddleBody).x, 0.04f / PhysicsWorld::kFixedStep, 0.01f);
    int armOnBox = 0, armOnGround = 0;
    for (const LoggedCollision& c : log.collisions()) {
        if (c.event.phase != ContactPhase::Enter) continue;
        armOnBox += c.event.collider == kBox && c.event.other == kPaddle;
        armOnGround += c.event.other == kPaddle && c.event.collider == kGround;
    }
    EXPECT_GE(armOnBox, 1);
    EXPECT_EQ(armOnGround, 0);  // kinematic and static things never touch
}

}  // namespace
}  // namespace gw::test
