// A route of three checkpoints driven through on the real physics: one shown at a time, the
// guide light turned to it, each counted once, and the shown one pulsing.

#include <algorithm>

#include <gtest/gtest.h>

#include "levelplay/checkpoint.h"
#include "route_world.h"

namespace gw::test {
namespace {

bool Shown(RouteWorld& route, int number) {
    return route.Checkpoint(number).activeSelf();
}

TEST(CheckpointTest, TheStartHidesTheRouteWhileTheLightAlreadyPointsAtTheFirst) {
    RouteWorld route;
    for (int number = 1; number <= 3; ++number) EXPECT_FALSE(Shown(route, number));
    EXPECT_EQ(route.manager().fLight.get(), &route.light());
    EXPECT_TRUE(route.light().isActive);
    EXPECT_EQ(route.light().tTarget.get(), &route.Checkpoint(1).transform());
}

TEST(CheckpointTest, DrivingTheRouteShowsOneAtATimeAndAfterTheLastNoneWhileTheLightKeepsIt) {
    RouteWorld route;
    route.Checkpoint(1).SetActive(true);  // the level's own business
    for (int number = 1; number <= 3; ++number) {
        SCOPED_TRACE("through checkpoint " + std::to_string(number));
        route.MoveMachineInto(number);
        EXPECT_EQ(route.manager().currentCheckpoint, number);
        for (int other = 1; other <= 3; ++other) {
            EXPECT_EQ(Shown(route, other), other == number + 1) << "checkpoint " << other;
        }
        const int target = std::min(number + 1, 3);
        EXPECT_EQ(route.light().tTarget.get(), &route.Checkpoint(target).transform());
    }
    EXPECT_TRUE(route.light().isActive);
}

TEST(CheckpointTest, ARouteStartingBeforeItsFirstCheckpointShowsItOnTheFirstCall) {
    // A level that shows the first checkpoint by calling NextCheckpoint (a start button)
    // sets the route one before it.
    RouteWorld route(-1);
    EXPECT_FALSE(route.light().tTarget);
    EXPECT_FALSE(route.Lit("FrontLeft") || route.Lit("FrontRight"));
    route.world.Call("Route", "CheckpointManager", "NextCheckpoint");
    EXPECT_EQ(route.manager().currentCheckpoint, 0);
    EXPECT_TRUE(Shown(route, 1));
    EXPECT_EQ(route.light().tTarget.get(), &route.Checkpoint(1).transform());
    // Past the end of the route, a stray call shows nothing and keeps the light's target.
    route.manager().currentCheckpoint = 7;
    route.world.Call("Route", "CheckpointManager", "NextCheckpoint");
    for (int number = 1; number <= 3; ++number) EXPECT_FALSE(Shown(route, number));
    EXPECT_EQ(route.light().tTarget.get(), &route.Checkpoint(1).transform());
}

TEST(CheckpointTest, ACheckpointCountsOnceAlthoughTheMachineHasTwoPlayerCollidersInIt) {
    RouteWorld route;
    route.Checkpoint(1).SetActive(true);
    route.MoveMachineInto(1);  // body and cab enter in the same step
    EXPECT_EQ(route.manager().currentCheckpoint, 1);
    EXPECT_TRUE(Shown(route, 2));
    route.MoveMachine({0, 1.3f, -20});
    route.MoveMachineInto(1);
    route.world.Step(5);
    EXPECT_EQ(route.manager().currentCheckpoint, 1);
    EXPECT_TRUE(Shown(route, 2));
}

TEST(CheckpointTest, OnlyThePlayerCountsACheckpoint) {
    RouteWorld route;
    route.Checkpoint(1).SetActive(true);
    route.world.engine.Teleport(route.world.Object("Crate"), {0, 2, 20}, {1, 0, 0, 0});
    route.world.Step(3);
    EXPECT_EQ(route.manager().currentCheckpoint, 0);
    EXPECT_TRUE(Shown(route, 1));
    EXPECT_EQ(route.Checkpoint(1).GetComponent<Checkpoint>()->man.get(), &route.manager());
}

TEST(CheckpointTest, AShownCheckpointPulsesBetweenItsTwoScalesOfItsPartsOwnScale) {
    RouteWorld route;
    route.Checkpoint(2).SetActive(true);
    const Transform& gate = route.world.Object("Route/CP2/Gate").transform();
    float smallest = 10, largest = 0;
    for (int frame = 0; frame < 60; ++frame) {  // a little more than one pulse
        route.world.Step();
        const glm::vec3 scale = gate.localScale();
        EXPECT_FLOAT_EQ(scale.x, 2 * scale.y);  // the part keeps its proportions
        smallest = std::min(smallest, scale.y);
        largest = std::max(largest, scale.y);
    }
    EXPECT_NEAR(smallest, 0.8f, 0.01f);
    EXPECT_NEAR(largest, 1.2f, 0.01f);
    EXPECT_GE(smallest, 0.8f - 1e-5f);
    EXPECT_LE(largest, 1.2f + 1e-5f);
}

}  // namespace
}  // namespace gw::test
