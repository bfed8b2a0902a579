// The shipped machine's guide light: an indicator lamp at each corner, and the side nearer
// the target blinking in the emissive amber while the other side stays dark.

#include <gtest/gtest.h>

#include "levelplay/flash_light.h"
#include "platform/render/mesh_renderer.h"
#include "shipped_world.h"

namespace gw::test {
namespace {

TEST(IndicatorLampsTest, TheMachineHasALampAtEachCornerAndBlinksTheSideNearerItsTarget) {
    ShippedWorld world;
    world.LoadLevel(0);
    GameObject& machine = world.Machine();
    auto* light = machine.GetComponent<FlashLight>();
    ASSERT_NE(light, nullptr);
    ASSERT_EQ(light->leftLamps.size(), 2u);
    ASSERT_EQ(light->rightLamps.size(), 2u);
    // The sign folds both sides into one check: a left lamp at x = -1 gives -1 * -1 = 1 and
    // passes, while one on the wrong side comes out negative.
    for (const auto& [lamps, side] :
         {std::pair{&light->leftLamps, -1.0f}, std::pair{&light->rightLamps, 1.0f}}) {
        ASSERT_TRUE((*lamps)[0] && (*lamps)[1]);
        // Measured in the machine's own frame, so the level's start pose does not matter; index 0
        // must be the front lamp and index 1 the rear.
        const glm::vec3 front =
            machine.transform().InverseTransformPoint((*lamps)[0]->transform().position());
        const glm::vec3 rear =
            machine.transform().InverseTransformPoint((*lamps)[1]->transform().position());
        EXPECT_GT(front.x * side, 0.5f);
        EXPECT_GT(rear.x * side, 0.5f);
        EXPECT_GT(front.z, 2.0f);
        EXPECT_LT(rear.z, -1.5f);
    }
    ASSERT_TRUE(light->litMaterial && light->unlitMaterial);
    EXPECT_GT(light->litMaterial->emission.r, 0.5f);
    EXPECT_EQ(light->unlitMaterial->emission, glm::vec3(0));

    GameObject& target = world.engine.CreateObject("Target");
    // Six metres to the left and eight ahead in the machine's frame, so the left side is the
    // nearer one.
    target.transform().SetPosition(machine.transform().TransformPoint({-6, 0, 8}));
    light->tTarget = &target.transform();
    light->isActive = true;
    int leftLit = 0, rightLit = 0;
    for (int frame = 0; frame < 100; ++frame) {
        world.StepFrames(1);
        // Adds 1 for a frame in which the lamp wears the lit material itself, compared by pointer.
        leftLit += light->leftLamps[0]->sharedMaterial() == light->litMaterial.get();
        rightLit += light->rightLamps[1]->sharedMaterial() == light->litMaterial.get();
    }
    // Lit for half of the 100 frames, give or take two.
    EXPECT_NEAR(leftLit, 50, 2);
    EXPECT_EQ(rightLit, 0);
}

}  // namespace
}  // namespace gw::test
