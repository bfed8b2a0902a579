// What a player sees of a hit and of a failure in the shipped level: the screen's edge
// flashes, "−1 ★" shows by the counter and both fade; the failure panel says why the level
// failed.

#include <gtest/gtest.h>

#include <string>

#include "levelplay/hit_feedback.h"
#include "shipped_world.h"

namespace gw::test {
namespace {

constexpr const char* kEdges[] = {"Top", "Bottom", "Left", "Right"};

// Level 4 has four cones; the machine is put onto each in turn.
void HitCone(ShippedWorld& world, int cone) {
    world.TeleportTo(world.Machine(), "Levels/Level4/Obstacles/Cone" + std::to_string(cone));
}

TEST(HitFeedbackLevelTest, AHitFlashesTheEdgeAndShowsALostStarThatFadeAway) {
    ShippedWorld world;
    world.LoadLevel(4);
    world.StepSeconds(2);
    for (const char* edge : kEdges)
        EXPECT_FALSE(world.Active(std::string("Canvas/HitFlash/") + edge));
    EXPECT_FALSE(world.Active("Canvas/Hits/Lost"));
    const auto& feedback = *world.Object("Canvas/HitFlash").GetComponent<HitFeedback>();
    ASSERT_EQ(feedback.cameras.size(), 2u);
    for (const auto& camera : feedback.cameras) EXPECT_TRUE(camera) << "both follow views jolt";

    HitCone(world, 1);
    world.StepFrames(3);
    ASSERT_EQ(world.TextOf("Canvas/Hits/Count"), "1");
    for (const char* edge : kEdges)
        EXPECT_TRUE(world.Active(std::string("Canvas/HitFlash/") + edge)) << edge;
    EXPECT_TRUE(world.Active("Canvas/Hits/Lost"));
    EXPECT_EQ(world.TextOf("Canvas/Hits/Lost"), "\u22121 \u2605");

    world.StepSeconds(0.6);
    for (const char* edge : kEdges)
        EXPECT_FALSE(world.Active(std::string("Canvas/HitFlash/") + edge)) << edge;
    EXPECT_TRUE(world.Active("Canvas/Hits/Lost")) << "the lost star stays a little longer";
    world.StepSeconds(1);
    EXPECT_FALSE(world.Active("Canvas/Hits/Lost"));
}

TEST(HitFeedbackLevelTest, TheFailurePanelSaysWhyTheLevelFailed) {
    struct Case {
        const char* name;
        int level;
        int cones;       // hit one after another
        double seconds;  // played in all
        const char* reason;
    };
    const Case cases[] = {
        {"the clock ran out", 15, 0, 52, "Time is up!"},
        {"the fourth hit", 4, 4, 4, "Four hits end the level."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShippedWorld world;
        world.LoadLevel(c.level);
        world.StepSeconds(1);
        for (int cone = 1; cone <= c.cones; ++cone) {
            HitCone(world, cone);
            world.StepSeconds(0.5);
        }
        world.StepSeconds(c.seconds - 1 - 0.5 * c.cones);
        ASSERT_TRUE(world.Active("Canvas/FailedMenu"));
        EXPECT_EQ(world.TextOf("Canvas/FailedMenu/Reason").rfind(c.reason, 0), 0u)
            << world.TextOf("Canvas/FailedMenu/Reason");
    }
}

}  // namespace
}  // namespace gw::test
