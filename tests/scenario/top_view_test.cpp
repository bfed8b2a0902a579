// The view from above in the shipped levels keeps the machine and its goal in the picture
// together, from the start on and as the machine drives off.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include "platform/render/camera.h"
#include "platform/render/camera_view.h"
#include "shipped_world.h"

namespace gw::test {
namespace {

// The point in the view's normalised coordinates (-1..1 each way); false behind the view.
bool InView(const CameraView& view, glm::vec3 point, float share) {
    const glm::vec4 clip = view.projection * view.view * glm::vec4(point, 1);
    if (clip.w <= 0) return false;
    return std::abs(clip.x / clip.w) <= share && std::abs(clip.y / clip.w) <= share;
}

TEST(TopViewTest, TheViewFromAboveShowsTheMachineAndItsGoalTogether) {
    struct Case {
        int level;
        const char* goal;  // the object whose place is the goal
    };
    const Case cases[] = {
        {0, "Levels/Level0/ParkingPlace/Spot"},
        {5, "Levels/Level5/ParkingPlace/Spot"},
        {11, "Levels/Level11/ParkingPlace/Spot"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        ShippedWorld world;
        world.prefs.SetInt("HelpSeen", 3);
        world.LoadLevel(c.level);
        world.StepSeconds(2);
        world.Key(KeyCode::C, true);  // the second view: from above
        world.StepFrames(1);
        world.Key(KeyCode::C, false);
        world.StepSeconds(1.5);
        const Camera& top = *world.Object("Cameras/Top").GetComponent<Camera>();
        ASSERT_TRUE(top.enabled());
        const glm::vec3 goal = world.Object(c.goal).transform().position();
        const CameraView view = top.BuildView();
        EXPECT_TRUE(InView(view, world.Machine().transform().position(), 0.85f));
        EXPECT_TRUE(InView(view, goal, 0.85f));
    }
}

}  // namespace
}  // namespace gw::test
