// The debug view: outlines of everything simulated, one colour per kind, only while on.

#include <gtest/gtest.h>

#include <map>

#include "physics_scene.h"
#include "platform/physics/debug_lines.h"

namespace gw::test {
namespace {

struct Bounds {
    glm::vec3 min{1e9f}, max{-1e9f};
    void Add(glm::vec3 p) {
        min = glm::min(min, p);
        max = glm::max(max, p);
    }
};

TEST(DebugViewTest, DrawsEachKindInItsColourWhereItIs) {
    PhysicsWorld world;
    AddBox(world, 1, {10, 0, 0}, {2, 2, 2});       // static
    AddTrigger(world, 2, {-10, 0, 0}, {2, 2, 2});  // trigger
    AddBox(world, 3, {0, 10, 0}, {2, 2, 2}, 30);   // dynamic
    BodyDesc arm;
    arm.name = "Arm";
    arm.isKinematic = true;
    ASSERT_TRUE(world.AddBody(40, arm, {{0, 0, 10}}).ok());
    ASSERT_TRUE(
        world
            .AddCollider(4,
                         {.name = "Arm", .shape = ShapeType::Capsule, .radius = 0.5f, .height = 2},
                         40, {})
            .ok());
    const Machine m = AddMachine(world, {0, 0, -20});

    EXPECT_TRUE(world.DebugLines().empty()) << "off by default";
    world.SetDebugView(true);
    const std::vector<DebugLine> lines = world.DebugLines();

    const struct {
        const char* kind;
        Color color;
        glm::vec3 centre;
        float reach;  // how far from the centre its outline may go
    } kinds[] = {
        {"static", kDebugStaticColor, {10, 0, 0}, 1.8f},
        {"trigger", kDebugTriggerColor, {-10, 0, 0}, 1.8f},
        {"kinematic", kDebugKinematicColor, {0, 0, 10}, 1.1f},
        {"wheels", kDebugWheelColor, {0, 0.6f, -20}, 3.0f},
    };
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.kind);
        int count = 0;
        Bounds bounds;
        for (const DebugLine& line : lines) {
            if (!(line.color == kind.color)) continue;
            ++count;
            bounds.Add(line.from);
            bounds.Add(line.to);
        }
        EXPECT_GE(count, 12);  // at least a box's edges
        EXPECT_LT(glm::length(bounds.min - kind.centre), kind.reach * 1.8f);
        EXPECT_LT(glm::length(bounds.max - kind.centre), kind.reach * 1.8f);
    }
    // Dynamic bodies: the falling box and the machine's compound.
    int dynamic = 0;
    for (const DebugLine& line : lines) dynamic += line.color == kDebugDynamicColor;
    EXPECT_GE(dynamic, 4 * 12);

    // What is disabled is not drawn.
    world.SetColliderEnabled(2, false);
    world.SetBodyEnabled(m.body, false);
    for (const DebugLine& line : world.DebugLines()) {
        EXPECT_FALSE(line.color == kDebugTriggerColor);
        EXPECT_FALSE(line.color == kDebugWheelColor);
    }
}

}  // namespace
}  // namespace gw::test
