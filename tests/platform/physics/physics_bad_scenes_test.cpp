// Scene files with bad physics values are refused whole, naming the object and the fault,
// while the running scene carries on, a collider scaled to nothing included.

#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/log/log.h"
#include "platform/prefs/memory_prefs.h"
#include "support/test_world.h"
#include "touch_probe.h"

namespace gw::test {
namespace {

// All cases share one world: each refused load must leave the crate's scene running for the next
// case, which is why the crate's height is compared from case to case.
TEST(PhysicsBadScenes, EachBadValueIsRefusedWithTheObjectNamed) {
    struct Case {
        // Pasted into the component array, so a case may list several components. The wheel cases
        // with a bad radius or spring bring a Rigidbody, or the missing body would be the fault.
        const char* components;
        // Only a part of the message, searched for in the loader's error.
        const char* fault;
    } cases[] = {
        {R"({"type": "BoxCollider", "fields": {"size": [0, 1, 1]}})", "size must be positive"},
        {R"({"type": "BoxCollider", "fields": {"size": [1, -2, 1]}})", "size must be positive"},
        {R"({"type": "SphereCollider", "fields": {"radius": 0}})", "size must be positive"},
        {R"({"type": "CapsuleCollider", "fields": {"radius": 0.5, "height": 0.5}})",
         "at least twice its radius"},
        {R"({"type": "CylinderCollider", "fields": {"height": 0}})", "size must be positive"},
        {R"({"type": "Rigidbody", "fields": {"mass": 0}})", "mass must be positive"},
        {R"({"type": "Rigidbody", "fields": {"mass": -5}})", "mass must be positive"},
        {R"({"type": "Rigidbody", "fields": {"drag": -1}})", "drag cannot be negative"},
        {R"({"type": "WheelCollider"})", "a wheel needs a body above it"},
        {R"({"type": "Rigidbody"}, {"type": "WheelCollider", "fields": {"radius": 0}})",
         "radius must be positive"},
        {R"({"type": "Rigidbody"}, {"type": "WheelCollider", "fields": {"spring": -1}})",
         "cannot be negative"},
    };
    MemoryPrefs prefs;
    TestWorld world(&prefs, true);
    ASSERT_TRUE(world.Load(Scene(GroundJson() + R"(, {"name": "Crate",
        "transform": {"position": [0, 5, 0]},
        "components": [{"type": "Rigidbody"}, {"type": "BoxCollider"}]})")));
    // Eleven cases of three steps make 33 steps, or 0.66 s at 0.02 s each, a fall of a little over
    // 2 m. From 5 m the crate is still in the air at the end; many more cases would let it land
    // and the height check would fail.
    float height = 5;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.components);
        EXPECT_FALSE(world.Load(Scene(R"({"name": "Yard", "children": [{"name": "Bad",
            "components": [)" + std::string(c.components) +
                                      "]}]}")));
        // The path has to include the parent, not just the name of the faulty object.
        const std::string& error = world.engine.scenes().lastError();
        EXPECT_NE(error.find("object \"Yard/Bad\""), std::string::npos) << error;
        EXPECT_NE(error.find(c.fault), std::string::npos) << error;
        // The running scene goes on falling.
        world.Step(3);
        const float now = world.Object("Crate").transform().position().y;
        EXPECT_LT(now, height);
        height = now;
    }
}

// The loader sees the scale the world would use, its own and its parents', so a collider
// scaled to nothing is refused like a zero size, and the run that was going on carries on.
TEST(PhysicsBadScenes, AColliderScaledToNothingIsRefusedAtLoad) {
    struct Case {
        // The parent's scale and the object's own are set apart: one case zeroes an axis on the
        // object, one on the parent only, and one zeroes the whole object.
        const char* yardScale;
        const char* badScale;
        const char* collider;
    } cases[] = {
        {"[1, 1, 1]", "[1, 0, 1]", "BoxCollider"},
        {"[0, 1, 1]", "[1, 1, 1]", "BoxCollider"},
        {"[1, 1, 1]", "[0, 0, 0]", "SphereCollider"},
    };
    MemoryPrefs prefs;
    TestWorld world(&prefs, true);
    ASSERT_TRUE(world.Load(Scene(GroundJson())));
    for (const Case& c : cases) {
        // The collider type alone would not tell the two box cases apart, so the trace adds both
        // scales.
        SCOPED_TRACE(std::string(c.collider) + " " + c.yardScale + " " + c.badScale);
        EXPECT_FALSE(world.Load(Scene(std::string(R"({"name": "Yard", "transform": {"scale": )") +
                                      c.yardScale + R"(}, "children": [{"name": "Bad",
            "transform": {"scale": )" +
                                      c.badScale + R"(}, "components": [{"type": "Rigidbody"},
            {"type": ")" + c.collider +
                                      R"("}]}]})")));
        const std::string& error = world.engine.scenes().lastError();
        EXPECT_NE(error.find("object \"Yard/Bad\""), std::string::npos) << error;
        EXPECT_NE(error.find("must be positive"), std::string::npos) << error;
        // The ground came with the first load, so finding it shows that the refused scene did not
        // replace the running one.
        EXPECT_NE(world.engine.FindPath("Ground"), nullptr);
    }
}

}  // namespace
}  // namespace gw::test
