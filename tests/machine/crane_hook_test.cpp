// The crane's hook: what it may take hold of (a loose load it touches, never a part of its
// own crane, the ground, a static or a kinematic body), letting go, and a load or crane that
// goes while the hook holds.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "machine/crane_hook.h"
#include "platform/core/engine.h"
#include "platform/physics/joint.h"
#include "platform/physics/rigidbody.h"
#include "platform/prefs/memory_prefs.h"
#include "support/test_world.h"

namespace gw::test {
namespace {

// A crane standing on the ground, its hook a kinematic body moved by the test; around it a
// load, a static block, a kinematic lift table and a load out of reach.
const char* kYard = R"({"objects": [
  {"name": "Ground", "transform": {"position": [0, -0.5, 0]},
   "components": [{"type": "BoxCollider", "fields": {"size": [60, 1, 60]}}]},
  {"name": "Site", "children": [
    {"name": "Crane", "transform": {"position": [0, 0, -6]}, "components": [
      {"type": "Rigidbody", "fields": {"mass": 11000}},
      {"type": "BoxCollider", "fields": {"center": [0, 1, 0], "size": [2.5, 2, 6]}}],
     "children": [
      {"name": "Hook", "transform": {"position": [0, 6, 0]}, "components": [
        {"type": "Rigidbody", "fields": {"mass": 80, "isKinematic": true}},
        {"type": "BoxCollider", "fields": {"size": [0.36, 0.5, 0.3]}},
        {"type": "CraneHook", "fields": {"grip": "Site/Crane/Hook/Grip", "machine": "Site/Crane",
          "KeyHook": "F"}}],
       "children": [
        {"name": "Reach", "transform": {"position": [0, -0.4, 0]},
         "components": [{"type": "BoxCollider", "fields": {"isTrigger": true, "size": [0.7, 0.3, 0.7]}}]},
        {"name": "Grip", "transform": {"position": [0, -0.3, 0]},
         "components": [{"type": "FixedJoint", "enabled": false}]}]}]},
    {"name": "Load", "transform": {"position": [0, 0, 0]}, "components": [
      {"type": "Rigidbody", "fields": {"mass": 220}},
      {"type": "BoxCollider", "fields": {"center": [0, 0.4, 0], "size": [1, 0.8, 0.8]}}]},
    {"name": "Block", "transform": {"position": [5, 0, 0]},
     "components": [{"type": "BoxCollider", "fields": {"center": [0, 0.5, 0], "size": [1, 1, 1]}}]},
    {"name": "Table", "transform": {"position": [-5, 0, 0]}, "components": [
      {"type": "Rigidbody", "fields": {"isKinematic": true}},
      {"type": "BoxCollider", "fields": {"center": [0, 0.5, 0], "size": [1, 1, 1]}}]},
    {"name": "FarLoad", "transform": {"position": [0, 0, 6]}, "components": [
      {"type": "Rigidbody", "fields": {"mass": 220}},
      {"type": "BoxCollider", "fields": {"center": [0, 0.4, 0], "size": [1, 0.8, 0.8]}}]}]}]})";

class CraneHookTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(world.Load(kYard));
        world.Step(10);
    }
    CraneHook& Hook() { return *world.Object("Site/Crane/Hook").GetComponent<CraneHook>(); }
    Joint& Grip() { return *world.Object("Site/Crane/Hook/Grip").GetComponent<Joint>(); }
    glm::vec3 At(const std::string& path) { return world.Object(path).transform().position(); }
    // Moves the hook over the ground in steps, as the rope and the boom would.
    void HookTo(glm::vec3 to, int steps = 25) {
        Transform& hook = world.Object("Site/Crane/Hook").transform();
        const glm::vec3 from = hook.position();
        for (int i = 1; i <= steps; ++i) {
            hook.SetPosition(from + (to - from) * (static_cast<float>(i) / steps));
            world.Step();
        }
    }
    // Lowers the hook onto whatever stands at (x, z), its block's bottom at `top`.
    void LowerOnto(float x, float z, float top) {
        HookTo({x, 3, z});
        HookTo({x, top + 0.25f, z});
        world.Step(2);
    }

    MemoryPrefs prefs;
    TestWorld world{&prefs, true};
};

TEST_F(CraneHookTest, TheHookTakesOnlyALooseLoadItTouches) {
    struct Case {
        const char* name;
        float x, z, top;  // where the hook comes down
    };
    const Case nothing[] = {
        {"the ground", 2.5f, 3, 0},
        {"a static block", 5, 0, 1},
        {"a kinematic table", -5, 0, 1},
        {"the crane itself", 0, -6, 2},
        {"above the load, out of touch", 0, 0, 2},
    };
    for (const Case& c : nothing) {
        SCOPED_TRACE(c.name);
        LowerOnto(c.x, c.z, c.top);
        Hook().Hook();
        world.Step(2);
        EXPECT_EQ(Hook().held(), nullptr);
        EXPECT_FALSE(Grip().enabled());
        EXPECT_FALSE(Grip().connected());
    }

    // The crate beside them: taken, lifted with the hook, let go on the second press.
    LowerOnto(0, 0, 0.8f);
    world.engine.input().SetKeyState(KeyCode::F, true);
    world.Step();
    world.engine.input().SetKeyState(KeyCode::F, false);
    EXPECT_EQ(Hook().held(), &world.Object("Site/Load"));
    HookTo({0, 4, 0});
    EXPECT_TRUE(Grip().connected());
    EXPECT_NEAR(At("Site/Load").y, 4 - 0.25f - 0.8f, 0.1f);
    EXPECT_NEAR(At("Site/FarLoad").y, 0, 0.01f) << "only the touched load comes along";
    Hook().Hook();
    EXPECT_EQ(Hook().held(), nullptr);
    world.Step(150);
    EXPECT_NEAR(At("Site/Load").y, 0, 0.05f) << "let go, it falls back to the ground";
    EXPECT_FALSE(Grip().connected());
}

TEST_F(CraneHookTest, ALoadDroppedOnTheCraneIsTakenOffItAgain) {
    LowerOnto(0, 0, 0.8f);
    Hook().Grab();
    HookTo({0, 3.5f, 0});
    HookTo({0, 3.5f, -6}, 100);
    Hook().Release();
    world.Step(75);
    const glm::vec3 dropped = At("Site/Load");
    ASSERT_NEAR(dropped.y, 2, 0.05f) << "lying on the crane";
    LowerOnto(dropped.x, dropped.z, 2.8f);
    Hook().Grab();
    EXPECT_EQ(Hook().held(), &world.Object("Site/Load"));
    HookTo({3.5f, 3.5f, dropped.z}, 50);
    HookTo({3.5f, 1.1f, dropped.z});
    Hook().Release();
    world.Step(50);
    EXPECT_NEAR(At("Site/Load").y, 0, 0.05f) << "back on the ground beside the crane";
    EXPECT_NEAR(At("Site/Crane").y, 0, 0.05f) << "the crane never left the ground";
}

// The hook holds the load; then something goes. The hook is free afterwards and takes the
// next load it touches; nothing is left holding a body that is gone.
TEST_F(CraneHookTest, WhatTheHookHoldsGoingLeavesTheHookFree) {
    const struct {
        const char* name;
        std::function<void(TestWorld&)> act;
    } cases[] = {
        {"the load destroyed", [](TestWorld& w) { w.engine.Destroy(&w.Object("Site/Load")); }},
        {"the load switched off", [](TestWorld& w) { w.Object("Site/Load").SetActive(false); }},
        {"the load's body removed",
         [](TestWorld& w) { w.engine.Destroy(w.Object("Site/Load").GetComponent<Rigidbody>()); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MemoryPrefs casePrefs;
        TestWorld w(&casePrefs, true);
        ASSERT_TRUE(w.Load(kYard));
        w.Step(10);
        Transform& hookAt = w.Object("Site/Crane/Hook").transform();
        auto& hook = *w.Object("Site/Crane/Hook").GetComponent<CraneHook>();
        auto& grip = *w.Object("Site/Crane/Hook/Grip").GetComponent<Joint>();
        for (float y : {3.0f, 2.0f, 1.05f}) {
            hookAt.SetPosition({0, y, 0});
            w.Step(3);
        }
        hook.Grab();
        w.Step(5);
        ASSERT_TRUE(grip.connected());
        c.act(w);
        w.Step(3);
        EXPECT_EQ(hook.held(), nullptr);
        EXPECT_FALSE(grip.enabled());
        EXPECT_FALSE(grip.connected());
        // The other load, touched next, is taken.
        for (float y : {3.0f, 2.0f, 1.05f}) {
            hookAt.SetPosition({0, y, 6});
            w.Step(3);
        }
        hook.Hook();
        w.Step(2);
        EXPECT_EQ(hook.held(), &w.Object("Site/FarLoad"));
    }
}

TEST(CraneHookEndTest, ALevelEndingWhileTheHookHoldsTearsDownCleanly) {
    for (const bool crane : {true, false}) {
        SCOPED_TRACE(crane ? "the crane destroyed" : "the whole site switched off and destroyed");
        MemoryPrefs prefs;
        TestWorld w(&prefs, true);
        ASSERT_TRUE(w.Load(kYard));
        w.Step(10);
        Transform& hookAt = w.Object("Site/Crane/Hook").transform();
        for (float y : {3.0f, 2.0f, 1.05f}) {
            hookAt.SetPosition({0, y, 0});
            w.Step(3);
        }
        w.Object("Site/Crane/Hook").GetComponent<CraneHook>()->Grab();
        w.Step(5);
        if (crane) {
            w.engine.Destroy(&w.Object("Site/Crane"));
            w.Step(60);
            EXPECT_NEAR(w.Object("Site/Load").transform().position().y, 0, 0.05f);
        } else {
            w.Object("Site").SetActive(false);
            w.Step(2);
            w.engine.Destroy(&w.Object("Site"));
            w.Step(2);
        }
    }
}

}  // namespace
}  // namespace gw::test
