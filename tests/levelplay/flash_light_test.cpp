// The machine's guide light: the lamps on the side nearer the target blink at a steady rate
// and the others stay dark.

#include <string>

#include <gtest/gtest.h>

#include "route_world.h"

namespace gw::test {
namespace {

struct Blinking {
    int litFrames = 0;
    int flashes = 0;  // dark to lit
};

// Watches both lamps of one side for the seconds given, at 50 frames a second.
Blinking Watch(RouteWorld& route, const std::string& side, double seconds) {
    Blinking seen;
    bool wasLit = false;
    for (int frame = 0; frame < static_cast<int>(seconds * 50); ++frame) {
        route.world.Step();
        const bool lit = route.Lit("Front" + side);
        EXPECT_EQ(lit, route.Lit("Rear" + side)) << "frame " << frame;
        seen.litFrames += lit;
        seen.flashes += lit && !wasLit;
        wasLit = lit;
    }
    return seen;
}

TEST(FlashLightTest, TheSideNearerTheTargetBlinksAtOneAndAHalfFlashesASecondAndTheOtherStaysDark) {
    struct Case {
        const char* what;
        glm::vec3 target;
        float machineYaw;
        const char* blinking;
        const char* dark;
    };
    const Case cases[] = {
        {"target ahead on the left", {-5, 0, 10}, 0, "Left", "Right"},
        {"target behind on the right", {5, 0, -10}, 0, "Right", "Left"},
        // Turned round, the machine has the world's left on its right.
        {"target on the world's left, machine turned round", {-5, 0, 0}, 180, "Right", "Left"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RouteWorld route;
        route.MoveMachine({0, 1.3f, 0}, c.machineYaw);
        route.world.Object("Target").transform().SetPosition(c.target);
        route.light().tTarget = &route.world.Object("Target").transform();
        const Blinking blinking = Watch(route, c.blinking, 2);
        EXPECT_EQ(blinking.flashes, 3);
        EXPECT_NEAR(blinking.litFrames, 50, 2);  // half of the 100 frames
        EXPECT_EQ(Watch(route, c.dark, 2).litFrames, 0);
    }
}

TEST(FlashLightTest, ATargetCrossingToTheOtherSideLightsThatSideAtOnce) {
    RouteWorld route;
    GameObject& target = route.world.Object("Target");
    route.light().tTarget = &target.transform();
    target.transform().SetPosition({-5, 0, 10});
    route.world.Step(25);  // 0.5 s: dark in the second half of the first flash
    ASSERT_FALSE(route.Lit("FrontLeft"));
    target.transform().SetPosition({5, 0, 10});
    route.world.Step();
    EXPECT_TRUE(route.Lit("FrontRight"));
    EXPECT_FALSE(route.Lit("FrontLeft"));
}

TEST(FlashLightTest, WithoutATargetOrSwitchedOffEveryLampStaysDark) {
    RouteWorld route;
    route.light().tTarget = &route.world.Object("Target").transform();
    route.light().isActive = false;
    EXPECT_EQ(Watch(route, "Left", 1).litFrames + Watch(route, "Right", 1).litFrames, 0);
    route.light().isActive = true;
    route.world.engine.Destroy(&route.world.Object("Target"));
    EXPECT_EQ(Watch(route, "Left", 1).litFrames + Watch(route, "Right", 1).litFrames, 0);
}

}  // namespace
}  // namespace gw::test
