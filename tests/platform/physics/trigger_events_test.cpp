// Trigger volumes: enter once, stay every step, exit once, per collider pair.

#include <gtest/gtest.h>

#include <functional>

#include "event_log.h"
#include "physics_scene.h"

namespace gw::test {
namespace {

constexpr PhysicsId kTrigger = 10;  // a 4 m cube spanning z 8..12
constexpr PhysicsId kMover = 20;    // a 1 m cube, kinematic, travelling along +Z
constexpr PhysicsId kMoverBody = 21;
constexpr float kPerStep = 0.1f;

// A trigger and a kinematic cube that the test walks through it.
class TriggerRun {
  public:
    TriggerRun() {
        AddTrigger(world, kTrigger, {0, 1, 10}, {4, 2, 4});
        BodyDesc mover;
        mover.name = "Mover";
        mover.isKinematic = true;
        EXPECT_TRUE(world.AddBody(kMoverBody, mover, {{0, 1, z}}).ok());
        EXPECT_TRUE(world.AddCollider(kMover, {.name = "Mover"}, kMoverBody, {}).ok());
    }

    void TravelTo(float target) {
        while (z < target - 1e-4f) {
            z += kPerStep;
            world.MoveKinematic(kMoverBody, {{0, 1, z}});
            log.Step();
            zAtStep.push_back(z);
        }
    }

    PhysicsWorld world;
    EventLog log{world};
    float z = 5.0f;
    std::vector<float> zAtStep;
};

struct Case {
    const char* name;
    float stopAt;
    std::function<void(PhysicsWorld&)> then;
    bool exits;
};

TEST(TriggerTest, EnterStayExitTable) {
    const Case cases[] = {
        {"pass through", 20, nullptr, true},
        {"stop inside", 10, nullptr, false},
        {"mover removed inside", 10, [](PhysicsWorld& w) { w.RemoveCollider(kMover); }, true},
        {"mover disabled inside", 10, [](PhysicsWorld& w) { w.SetColliderEnabled(kMover, false); },
         true},
        {"mover's body disabled inside", 10,
         [](PhysicsWorld& w) { w.SetBodyEnabled(kMoverBody, false); }, true},
        // Its collider stays behind as a static one, and static things do not trigger.
        {"mover's body removed inside", 10, [](PhysicsWorld& w) { w.RemoveBody(kMoverBody); },
         true},
        {"trigger removed", 10, [](PhysicsWorld& w) { w.RemoveCollider(kTrigger); }, true},
        {"trigger disabled", 10, [](PhysicsWorld& w) { w.SetColliderEnabled(kTrigger, false); },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TriggerRun fixture;
        fixture.TravelTo(c.stopAt);
        const int actionStep = fixture.log.steps();
        if (c.then) c.then(fixture.world);
        fixture.log.StepFor(1.0f);

        const EventLog& log = fixture.log;
        ASSERT_EQ(log.Count(ContactPhase::Enter), 1);
        ASSERT_EQ(log.Count(ContactPhase::Exit), c.exits ? 1 : 0);
        int enterStep = -1, exitStep = log.steps();
        for (const LoggedTrigger& t : log.triggers()) {
            EXPECT_EQ(t.event.trigger, kTrigger);
            EXPECT_EQ(t.event.other, kMover);
            if (t.event.phase == ContactPhase::Enter) enterStep = t.step;
            if (t.event.phase == ContactPhase::Exit) exitStep = t.step;
        }
        // The mover's front reaches the trigger's face at z = 7.5: the enter comes within a
        // step of that.
        EXPECT_NEAR(fixture.zAtStep[enterStep], 7.5f, kPerStep * 1.1f);
        // One stay every step from the enter to the exit, none after.
        EXPECT_EQ(log.Count(ContactPhase::Stay), exitStep - enterStep);
        if (c.then) {
            // A removal between steps is reported first in the next step.
            EXPECT_EQ(exitStep, actionStep);
            EXPECT_EQ(log.triggers().back().event.phase, ContactPhase::Exit);
        } else if (c.exits) {
            // Its back face leaves z = 12 when the mover is at 12.5.
            EXPECT_NEAR(fixture.zAtStep[exitStep], 12.5f, kPerStep * 1.1f);
        }
    }
}

TEST(TriggerTest, EnablingAgainInsideEntersAgain) {
    TriggerRun run;
    run.TravelTo(10);
    run.world.SetColliderEnabled(kMover, false);
    run.log.Step();
    run.world.SetColliderEnabled(kMover, true);
    run.log.Step();
    EXPECT_EQ(run.log.Count(ContactPhase::Enter), 2);
    EXPECT_EQ(run.log.Count(ContactPhase::Exit), 1);
}

TEST(TriggerSleepTest, ABodyAsleepInsideKeepsStaying) {
    PhysicsWorld world;
    AddGround(world);
    AddTrigger(world, kTrigger, {0, 1, 0}, {4, 2, 4});
    AddBox(world, kMover, {0, 0.6f, 0}, {1, 1, 1}, kMoverBody);
    EventLog log(world);
    log.StepFor(6.0f);  // long enough for the box to settle and fall asleep
    EXPECT_EQ(log.Count(ContactPhase::Enter), 1);
    EXPECT_EQ(log.Count(ContactPhase::Exit), 0);
    EXPECT_EQ(log.Count(ContactPhase::Stay), log.steps());
}

TEST(TriggerSleepTest, ATriggerThatAppearsAroundASleepingBodyHearsItEnter) {
    // Placed before the step or made again later (a level's goal switched on around a load
    // resting there), the trigger meets what already sleeps inside it.
    for (const bool reEnabled : {false, true}) {
        SCOPED_TRACE(reEnabled ? "enabled again" : "added");
        PhysicsWorld world;
        AddGround(world);
        AddBox(world, kMover, {0, 0.6f, 0}, {1, 1, 1}, kMoverBody);
        if (reEnabled) {
            AddTrigger(world, kTrigger, {0, 1, 0}, {4, 2, 4});
            world.SetColliderEnabled(kTrigger, false);
        }
        StepFor(world, 6.0f);
        ASSERT_TRUE(world.Sleeping(kMoverBody));
        if (reEnabled) {
            world.SetColliderEnabled(kTrigger, true);
        } else {
            AddTrigger(world, kTrigger, {0, 1, 0}, {4, 2, 4});
        }
        EventLog log(world);
        log.StepFor(3.0f);
        EXPECT_EQ(log.Count(ContactPhase::Enter), 1);
        EXPECT_EQ(log.Count(ContactPhase::Exit), 0);
        // Woken to be met, it settles and sleeps again.
        EXPECT_TRUE(world.Sleeping(kMoverBody));
    }
}

TEST(TriggerChildTest, EachChildColliderReportsItsOwnId) {
    PhysicsWorld world;
    AddGround(world);
    // A thin wall of trigger across the road, tall enough to reach the chassis.
    constexpr PhysicsId kGate = 30;
    AddTrigger(world, kGate, {0, 1.5f, 8}, {6, 3, 0.5f});
    const Machine m = AddMachine(world);
    world.Move(m.body, 0.5f, 0, false);
    EventLog log(world);
    log.StepFor(12.0f);

    std::vector<PhysicsId> entered, exited;
    for (const LoggedTrigger& t : log.triggers()) {
        EXPECT_EQ(t.event.trigger, kGate);
        EXPECT_NE(t.event.other, m.body);
        if (t.event.phase == ContactPhase::Enter) entered.push_back(t.event.other);
        if (t.event.phase == ContactPhase::Exit) exited.push_back(t.event.other);
    }
    // The front bumper goes in first and the rear bumper comes out last.
    ASSERT_EQ(entered.size(), 3u);
    EXPECT_EQ(entered.front(), m.front);
    ASSERT_EQ(exited.size(), 3u);
    EXPECT_EQ(exited.back(), m.rear);
}

TEST(TriggerCarriedTest, ATriggerOnABodyMeetsStaticThingsButNotItsOwnBody) {
    PhysicsWorld world;
    constexpr PhysicsId kBody = 40, kSolid = 41, kCarried = 42, kStaticTrigger = 43, kWall = 44;
    BodyDesc desc;
    desc.name = "Carrier";
    desc.isKinematic = true;
    ASSERT_TRUE(world.AddBody(kBody, desc, {{0, 5, 0}}).ok());
    ASSERT_TRUE(world.AddCollider(kSolid, {.name = "Solid"}, kBody, {}).ok());
    ASSERT_TRUE(world
                    .AddCollider(kCarried,
                                 {.name = "Carried", .size = {2, 2, 2}, .isTrigger = true}, kBody,
                                 {})
                    .ok());
    AddTrigger(world, kStaticTrigger, {0, 5, 3}, {1, 1, 1});
    AddBox(world, kWall, {0, 5, 6}, {1, 1, 1});
    EventLog log(world);
    for (float z = 0; z < 8; z += 0.1f) {
        world.MoveKinematic(kBody, {{0, 5, z}});
        log.Step();
    }
    int withTrigger = 0, withWall = 0;
    for (const LoggedTrigger& t : log.triggers()) {
        if (t.event.phase != ContactPhase::Enter) continue;
        EXPECT_FALSE(t.event.trigger == kCarried && t.event.other == kSolid);
        withTrigger += t.event.trigger == kCarried && t.event.other == kStaticTrigger;
        withWall += t.event.trigger == kCarried && t.event.other == kWall;
    }
    EXPECT_EQ(withTrigger, 1);
    EXPECT_EQ(withWall, 1);
    // The carried trigger never collides: the wall is met only by the solid box.
    for (const LoggedCollision& c : log.collisions()) EXPECT_NE(c.event.other, kCarried);
}

}  // namespace
}  // namespace gw::test
