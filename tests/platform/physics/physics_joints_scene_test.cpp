// Joints as scene components: their fields from a file, joints made, released and broken
// while the game runs, either end going, joints within one body refused, a hoist paying
// out rope, and anchors riding on parts that move on their body.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include <glm/geometric.hpp>

#include "platform/core/engine.h"
#include "platform/log/log.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/fixed_joint.h"
#include "platform/physics/hinge_joint.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/rope_joint.h"
#include "platform/prefs/memory_prefs.h"
#include "support/test_world.h"
#include "touch_probe.h"

namespace gw::test {
namespace {

// Writes down every joint break its object hears.
class BreakProbe : public Component {
  public:
    // Each entry names the object that carries the joint, not the one that hears the break, so
    // both ends write down the same text.
    std::vector<std::string> heard;
    void OnJointBreak(Joint& joint) override {
        heard.push_back("JointBreak " + joint.gameObject().name);
    }
};

// Each test gets its own world with a ground. The joint sits on the body that is held, and
// connectedBody names what holds it. Joints are made during a step, so a test that adds or changes
// one has to step before connected() can be true. A step is 0.02 s, and a body of 50 kg weighs
// about 490 N; the expected numbers build on both.
class SceneJointTest : public testing::Test {
  protected:
    bool Load(const std::string& objects) {
        return world.Load(Scene(GroundJson() + "," + objects));
    }
    glm::vec3 Position(const std::string& path) {
        return world.Object(path).transform().position();
    }
    // Dereferences the lookup unchecked: the object must have a T, and the reference is lost with
    // the component.
    template <class T>
    T& Get(const std::string& path) {
        return *world.Object(path).GetComponent<T>();
    }

    // Declared before the world, which keeps getting destroyed first and may use the prefs until
    // then.
    MemoryPrefs prefs;
    TestWorld world{&prefs, true};
};

// The gate's turn about its vertical hinge in degrees, right-handed.
float GateAngle(const GameObject& gate) {
    // A right-handed turn by an angle a about y takes (1, 0, 0) to (cos a, 0, -sin a), hence the
    // minus sign on z. At 60 degrees along is (0.5, 0, -0.87), and atan2(0.87, 0.5) gives 60 back.
    const glm::vec3 along = gate.transform().rotation() * glm::vec3(1, 0, 0);
    return glm::degrees(std::atan2(-along.z, along.x));
}

TEST_F(SceneJointTest, AHingeFromTheFileTurnsWithinItsStopsAndItsStaticPostNeverMoves) {
    // The two anchors name one point in the world, (0.3, 1.05, 0): the gate's centre at x = 1.3
    // less 1, and the post's centre plus (0.3, 0.05, 0). The joint therefore starts with no gap to
    // close. The gate's lower edge is 0.15 m off the ground, so it swings freely.
    ASSERT_TRUE(Load(R"({"name": "Post", "transform": {"position": [0, 1, 0]},
        "components": [{"type": "BoxCollider", "fields": {"size": [0.2, 2, 0.2]}}]},
      {"name": "Gate", "transform": {"position": [1.3, 1.05, 0]}, "components": [
        {"type": "Rigidbody", "fields": {"mass": 30}},
        {"type": "BoxCollider", "fields": {"size": [2, 1.8, 0.1]}},
        {"type": "HingeJoint", "fields": {"connectedBody": "Post", "anchor": [-1, 0, 0],
          "axis": [0, 1, 0], "useLimits": true, "minAngle": -20, "maxAngle": 60,
          "autoConfigureConnectedAnchor": false, "connectedAnchor": [0.3, 0.05, 0]}}]})"));
    world.Step();
    GameObject& gate = world.Object("Gate");
    EXPECT_TRUE(Get<HingeJoint>("Gate").connected());
    // Swung open, then shut: it reaches each stop and no further, hanging on its pin the while.
    const struct { float push, stop; } swings[] = {{-3, 60}, {3, -20}};
    for (const auto& swing : swings) {
        SCOPED_TRACE(swing.stop);
        Get<Rigidbody>("Gate").SetVelocity({0, 0, swing.push});
        float furthest = 0, pinDrift = 0;
        for (int i = 0; i < 50; ++i) {
            world.Step();
            // The peak in the direction of the swing is kept, since the gate may have bounced back
            // from its stop by the last step.
            furthest = swing.stop > 0 ? std::max(furthest, GateAngle(gate))
                                      : std::min(furthest, GateAngle(gate));
            // The gate's own anchor, taken to world space, is compared with the pin's place after
            // every step, so a brief slip counts too.
            pinDrift = std::max(pinDrift, glm::length(gate.transform().TransformPoint({-1, 0, 0}) -
                                                      glm::vec3(0.3f, 1.05f, 0)));
        }
        EXPECT_NEAR(furthest, swing.stop, 2.0f);
        EXPECT_LT(pinDrift, 0.03f);
    }
    // Exact, because a static post must not give way at all under the gate's pull.
    EXPECT_EQ(Position("Post"), glm::vec3(0, 1, 0));
}

TEST_F(SceneJointTest, AJointMadeAtRunTimeHoldsFromTheNextStepAndLetsGoWhenReleased) {
    ASSERT_TRUE(Load(R"({"name": "Hook", "transform": {"position": [0, 2.5, 0]}, "components": [
        {"type": "Rigidbody", "fields": {"isKinematic": true}},
        {"type": "BoxCollider", "fields": {"size": [0.5, 0.5, 0.5]}}]},
      {"name": "Load", "transform": {"position": [0, 0.5, 0]}, "components": [
        {"type": "Rigidbody", "fields": {"mass": 50}}, {"type": "BoxCollider"}]})"));
    world.Step(20);
    GameObject& hook = world.Object("Hook");
    GameObject& load = world.Object("Load");
    // Raises the hook by 0.02 m a step, 1 m/s. The step after each move lets the kinematic hook
    // sweep along and carry the load instead of jumping.
    auto raise = [&](int steps) {
        for (int i = 0; i < steps; ++i) {
            hook.transform().Translate({0, 0.02f, 0}, true);
            world.Step();
        }
    };

    // As a hook's component grabs a load: a joint on the load, holding it to the hook.
    auto* grab = load.AddComponent<FixedJoint>();
    grab->connectedBody = &hook;
    // Adding the component and naming the other end makes no joint yet; the next step does.
    EXPECT_FALSE(grab->connected());
    raise(1);
    EXPECT_TRUE(grab->connected());
    raise(49);
    // 50 steps of 0.02 m raise the hook by 1 m, and the load goes with it from 0.5 to 1.5: the
    // joint keeps the distance the two had when it was made.
    EXPECT_NEAR(Position("Load").y, 1.5f, 0.03f);

    grab->Release();
    // Letting go shows at once, without a step, unlike making the joint.
    EXPECT_FALSE(grab->connected());
    world.Step(60);
    EXPECT_NEAR(Position("Load").y, 0.5f, 0.02f);

    // Grabbed again, by a call as a button would make it, and held for good.
    world.Call("Load", "FixedJoint", "Connect", Handle<GameObject>(&hook));
    raise(25);
    EXPECT_TRUE(grab->connected());
    EXPECT_NEAR(Position("Load").y, 1.0f, 0.03f);
    // Destroying the component must free the load just as Release did.
    world.engine.Destroy(grab);
    world.Step(60);
    EXPECT_NEAR(Position("Load").y, 0.5f, 0.02f);
}

TEST_F(SceneJointTest, AJointPastItsBreakForceBreaksAndBothEndsHearIt) {
    // It holds the load's 490 N, not the jerk of a hook set off at 3 m/s.
    ASSERT_TRUE(Load(R"({"name": "Hook", "transform": {"position": [0, 4, 0]}, "components": [
        {"type": "Rigidbody", "fields": {"isKinematic": true}},
        {"type": "BoxCollider", "fields": {"size": [0.5, 0.5, 0.5]}}]},
      {"name": "Load", "transform": {"position": [0, 2.5, 0]}, "components": [
        {"type": "Rigidbody", "fields": {"mass": 50}}, {"type": "BoxCollider"},
        {"type": "FixedJoint", "fields": {"connectedBody": "Hook", "breakForce": 800}}]})"));
    // The hook carries no joint itself; its probe shows that the connected end is told as well.
    auto* hookProbe = world.Object("Hook").AddComponent<BreakProbe>();
    auto* loadProbe = world.Object("Load").AddComponent<BreakProbe>();
    // A second of hanging still loads the joint with 490 N, under its limit of 800, so it must
    // hold.
    world.Step(50);
    auto& joint = Get<FixedJoint>("Load");
    EXPECT_TRUE(joint.connected());
    EXPECT_NEAR(Position("Load").y, 2.5f, 0.02f);
    for (int i = 0; i < 5; ++i) {
        // 0.06 m in one step is 3 m/s from a standstill. Bringing 50 kg to that speed within 0.02
        // s takes about 7500 N, far past the limit of 800.
        world.Object("Hook").transform().Translate({0, 0.06f, 0}, true);
        world.Step();
    }
    EXPECT_TRUE(joint.broken());
    EXPECT_FALSE(joint.connected());
    EXPECT_EQ(hookProbe->heard, std::vector<std::string>{"JointBreak Load"});
    EXPECT_EQ(loadProbe->heard, std::vector<std::string>{"JointBreak Load"});
    world.Step(60);
    EXPECT_NEAR(Position("Load").y, 0.5f, 0.02f);
    // More than a second later there is still one entry: the broken joint was neither made again
    // nor reported twice.
    EXPECT_EQ(loadProbe->heard.size(), 1u);
}

// A load hangs from a kinematic beam on a ball joint, a sign from a static post on a hinge.
TEST(SceneJointEndsTest, WhenEitherEndGoesTheJointGoesAndWhatItHeldFallsFree) {
    const struct {
        const char* name;
        std::function<void(TestWorld&)> act;
        const char* falls;  // null when nothing should
        const char* stays;  // hanging where it was
    } cases[] = {
        {"the load destroyed", [](TestWorld& w) { w.engine.Destroy(&w.Object("Load")); }, nullptr,
         "Sign"},
        {"the beam destroyed", [](TestWorld& w) { w.engine.Destroy(&w.Object("Beam")); }, "Load",
         "Sign"},
        {"the beam switched off", [](TestWorld& w) { w.Object("Beam").SetActive(false); }, "Load",
         "Sign"},
        {"the beam's body removed",
         [](TestWorld& w) { w.engine.Destroy(w.Object("Beam").GetComponent<Rigidbody>()); }, "Load",
         "Sign"},
        {"the post destroyed", [](TestWorld& w) { w.engine.Destroy(&w.Object("Post")); }, "Sign",
         "Load"},
        // A fixed point is where the object stands, whatever its colliders do.
        {"the post's collider removed",
         [](TestWorld& w) { w.engine.Destroy(w.Object("Post").GetComponent<BoxCollider>()); },
         nullptr, "Sign"},
    };
    // The two hanging pairs are 5 m apart and share nothing, so in most cases the pair left alone
    // shows that only the right joint went.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MemoryPrefs prefs;
        // A new world for each case, since every act destroys or switches off something the next
        // one needs.
        TestWorld w(&prefs, true);
        // The load's anchor at 3.75 + 1 and the sign's at 4 + 0.75 both lie at y = 4.75, the
        // underside of the beam and of the post.
        ASSERT_TRUE(w.Load(Scene(GroundJson() + R"(,
          {"name": "Beam", "transform": {"position": [0, 5, 0]}, "components": [
            {"type": "Rigidbody", "fields": {"isKinematic": true}},
            {"type": "BoxCollider", "fields": {"size": [1, 0.5, 1]}}]},
          {"name": "Load", "transform": {"position": [0, 3.75, 0]}, "components": [
            {"type": "Rigidbody", "fields": {"mass": 40}}, {"type": "BoxCollider"},
            {"type": "BallJoint", "fields": {"connectedBody": "Beam", "anchor": [0, 1, 0]}}]},
          {"name": "Post", "transform": {"position": [5, 5, 0]}, "components": [
            {"type": "BoxCollider", "fields": {"size": [0.5, 0.5, 0.5]}}]},
          {"name": "Sign", "transform": {"position": [5, 4, 0]}, "components": [
            {"type": "Rigidbody", "fields": {"mass": 5}},
            {"type": "BoxCollider", "fields": {"size": [1, 1, 0.1]}},
            {"type": "HingeJoint", "fields": {"connectedBody": "Post",
              "anchor": [0, 0.75, 0]}}]})")));
        w.Step(25);
        // Taken after half a second of settling, so that the later check measures the change
        // caused by the act and not the joint's own small give.
        const float hangs = w.Object(c.stays).transform().position().y;
        ASSERT_NEAR(hangs, c.stays == std::string("Sign") ? 4.0f : 3.75f, 0.02f);
        c.act(w);
        // Two seconds are ample: the longest fall, about 3.5 m, takes less than one.
        w.Step(100);
        // With the load itself destroyed there is no object left to look up.
        if (c.falls) {
            EXPECT_LT(w.Object(c.falls).transform().position().y, 1.0f);
        }
        EXPECT_NEAR(w.Object(c.stays).transform().position().y, hangs, 0.02f);
    }
}

TEST_F(SceneJointTest, AJointWhoseObjectWentBeforeItWasMadeHoldsNothingNotTheWorld) {
    // The joint is disabled in the file, so loading does not make it, and without gravity the load
    // waits at 2.5 while the hook is removed.
    ASSERT_TRUE(Load(R"({"name": "Hook", "transform": {"position": [0, 4, 0]}, "components": [
        {"type": "Rigidbody", "fields": {"isKinematic": true}}, {"type": "BoxCollider"}]},
      {"name": "Load", "transform": {"position": [0, 2.5, 0]}, "components": [
        {"type": "Rigidbody", "fields": {"useGravity": false}}, {"type": "BoxCollider"},
        {"type": "FixedJoint", "enabled": false, "fields": {"connectedBody": "Hook"}}]})"));
    world.engine.Destroy(&world.Object("Hook"));
    // This step lets the hook's removal go through before the joint is switched on.
    world.Step();
    ScopedLogCapture capture;
    auto& joint = Get<FixedJoint>("Load");
    joint.SetEnabled(true);
    // With gravity back the outcome can be seen: a joint that took the missing end for a fixed
    // point in the world would keep the load hanging at 2.5, while a free one lands at 0.5.
    Get<Rigidbody>("Load").useGravity = true;
    world.Step(60);
    EXPECT_FALSE(joint.connected());
    EXPECT_TRUE(capture.Contains("Joint 'Load': the object it holds to is gone or inactive"));
    EXPECT_NEAR(Position("Load").y, 0.5f, 0.02f);
}

TEST_F(SceneJointTest, AJointNeedsTwoBodiesAtLoadAndAtRunTime) {
    // Both ends on the crane's one compound: the file is refused whole.
    const std::string crane = R"({"name": "Crane", "transform": {"position": [0, 1, 0]},
        "components": [{"type": "Rigidbody", "fields": {"mass": 2000}},
                       {"type": "BoxCollider", "fields": {"size": [2, 1, 4]}}],
        "children": [{"name": "Boom", "transform": {"position": [0, 1, 0]},
                      "components": [{"type": "BoxCollider", "fields": {"size": [0.3, 0.3, 3]}}]},
                     {"name": "Hook", "transform": {"position": [0, 0.5, 2]},
                      "components": [{"type": "SphereCollider", "fields": {"radius": 0.2}}%s]}]})";
    // Fills the %s in the hook's component list with a further component, or with nothing for a
    // crane that has no joint.
    auto with = [&](const std::string& joint) {
        std::string text = crane;
        text.replace(text.find("%s"), 2, joint);
        return text;
    };
    // The hook and the boom have no bodies of their own; both are colliders on the crane's body,
    // so the joint would tie that body to itself.
    EXPECT_FALSE(
        Load(with(R"(, {"type": "FixedJoint", "fields": {"connectedBody": "Crane/Boom"}})")));
    EXPECT_NE(world.engine.scenes().lastError().find(
                  "a joint's two ends are parts of the same body 'Crane'"),
              std::string::npos)
        << world.engine.scenes().lastError();

    // The same crane loads without the joint, so it was the joint that had the file refused, and a
    // refused load leaves the world fit for another.
    ASSERT_TRUE(Load(with("") + R"(, {"name": "Shed", "transform": {"position": [6, 1, 0]},
        "components": [{"type": "BoxCollider"}]})"));
    // The capture starts before the step, since that is when the joints are tried and the messages
    // written.
    ScopedLogCapture capture;
    auto* inside = world.Object("Crane/Hook").AddComponent<FixedJoint>();
    inside->connectedBody = &world.Object("Crane/Boom");
    // The shed has a collider but no Rigidbody, and no connected object is set either: the joint
    // lacks a body to hold.
    auto* bodiless = world.Object("Shed").AddComponent<FixedJoint>();
    world.Step();
    EXPECT_FALSE(inside->connected());
    EXPECT_TRUE(
        capture.Contains("Joint 'Crane/Hook': 'Crane/Boom' is part of the same body 'Crane'"));
    EXPECT_FALSE(bodiless->connected());
    EXPECT_TRUE(capture.Contains("Joint 'Shed': there is no body at or above its object"));
}

TEST_F(SceneJointTest, AHoistChangingTheRopesLengthLiftsAndLowersTheHook) {
    // The anchor is 0.25 m above the hook's centre, so the hook hangs at 8 - length - 0.25. It
    // starts at 5 and a length of 3 gives 4.75, which leaves 0.25 m of slack at first.
    ASSERT_TRUE(Load(R"({"name": "Jib", "transform": {"position": [0, 8, 0]}},
      {"name": "Hook", "transform": {"position": [0, 5, 0]}, "components": [
        {"type": "Rigidbody", "fields": {"mass": 80}},
        {"type": "BoxCollider", "fields": {"size": [0.5, 0.5, 0.5]}},
        {"type": "RopeJoint", "fields": {"connectedBody": "Jib", "anchor": [0, 0.25, 0],
          "autoConfigureConnectedAnchor": false, "length": 3}}]})"));
    world.Step(60);
    EXPECT_NEAR(Position("Hook").y, 4.75f, 0.03f);  // fell the rope's slack
    auto& rope = Get<RopeJoint>("Hook");
    while (rope.length > 1) {
        // The field is changed directly, 0.02 m a step or 1 m/s, and is taken up while the joint
        // stays in place. From 3 to 1 this takes about 100 steps and ends at 8 - 1 - 0.25 = 6.75.
        rope.length -= 0.02f;
        world.Step();
    }
    world.Step(100);
    EXPECT_NEAR(Position("Hook").y, 6.75f, 0.03f);
    // One metre is let out in a single call, so the hook drops freely until the rope is taut again
    // at 8 - 2 - 0.25 = 5.75.
    world.Call("Hook", "RopeJoint", "SetLength", 2.0f);
    world.Step(100);
    EXPECT_NEAR(Position("Hook").y, 5.75f, 0.03f);
}

// A crane's hook is light beside the crane and its rope's length: paid out from the jib's tip
// to 9 m it comes steadily down at the hoist's pace and hangs at the rope's end, never thrown.
TEST_F(SceneJointTest, ALightHookPaidOutOnALongRopeComesSteadilyDown) {
    // The tip is at y = 1 + 6 - 0.25 = 6.75 and z = 3.5 + 4.5 = 8. The hook starts right below it
    // at 6.75 - 0.25 - 1 = 5.5, with the rope just taut and no swing.
    ASSERT_TRUE(Load(R"({"name": "Crane", "transform": {"position": [0, 1, 0]}, "components": [
        {"type": "Rigidbody", "fields": {"mass": 11000}},
        {"type": "BoxCollider", "fields": {"size": [2.5, 2, 7]}}],
        "children": [{"name": "Jib", "transform": {"position": [0, 6, 3.5]},
          "components": [{"type": "BoxCollider", "fields": {"size": [0.5, 0.5, 9]}}],
          "children": [{"name": "Tip", "transform": {"position": [0, -0.25, 4.5]}}]}]},
      {"name": "Hook", "transform": {"position": [0, 5.5, 8]}, "components": [
        {"type": "Rigidbody", "fields": {"mass": 80, "drag": 0.2, "angularDrag": 2}},
        {"type": "BoxCollider", "fields": {"size": [0.36, 0.5, 0.3]}},
        {"type": "RopeJoint", "fields": {"connectedBody": "Crane/Jib/Tip", "anchor": [0, 0.25, 0],
          "autoConfigureConnectedAnchor": false, "length": 1}}]})"));
    world.Step(50);
    // The crane is a dynamic body and may settle a little, so the tip's height is read after a
    // second and the checks are made against it.
    const float top = world.Object("Crane/Jib/Tip").transform().position().y;
    auto& rope = Get<RopeJoint>("Hook");
    float highest = Position("Hook").y;
    float furthestOff = 0;  // from where the rope's end is
    while (rope.length < 6) {
        // From 1 to 6 this takes about 210 steps, some four seconds of lowering.
        rope.SetLength(rope.length + 0.024f);  // 1.2 m/s
        world.Step();
        const float y = Position("Hook").y;
        highest = std::max(highest, y);
        // With a taut rope the hook's centre is 0.25 m plus the rope's length below the tip. The
        // worst gap over all steps is kept, so a hook that lags or bounces is noticed even if it
        // ends in the right place.
        furthestOff = std::max(furthestOff, std::abs(y - (top - 0.25f - rope.length)));
    }
    world.Step(100);
    // The hook starts 1.25 m below the tip, so this lets it rise by no more than 1 cm at any time.
    EXPECT_LE(highest, top - 1.24f);
    EXPECT_LT(furthestOff, 0.15f);
    EXPECT_NEAR(Position("Hook").y, top - 0.25f - 6, 0.03f);
    EXPECT_NEAR(Position("Hook").z, 8, 0.05f);
}

TEST_F(SceneJointTest, ARopeHungFromAPartThatMovesOnItsBodyGoesWithIt) {
    // The jib slides out on the crane's kinematic body; the hook hangs from its tip.
    ASSERT_TRUE(Load(R"({"name": "Crane", "components": [
        {"type": "Rigidbody", "fields": {"isKinematic": true}},
        {"type": "BoxCollider", "fields": {"center": [0, 4, 0], "size": [1, 8, 1]}}],
        "children": [{"name": "Jib", "transform": {"position": [0, 8.25, 0]},
          "components": [{"type": "BoxCollider", "fields": {"size": [5, 0.5, 0.5]}}],
          "children": [{"name": "Tip", "transform": {"position": [2, -0.25, 0]}}]}]},
      {"name": "Hook", "transform": {"position": [2, 5.75, 0]}, "components": [
        {"type": "Rigidbody", "fields": {"mass": 80, "drag": 1, "angularDrag": 1}},
        {"type": "BoxCollider", "fields": {"size": [0.5, 0.5, 0.5]}},
        {"type": "RopeJoint", "fields": {"connectedBody": "Crane/Jib/Tip",
          "anchor": [0, 0.25, 0], "autoConfigureConnectedAnchor": false, "length": 2}}]})"));
    world.Step(20);
    // The tip is at x = 2 and y = 8, and the hook hangs straight below it; this makes sure of a
    // still start before the jib moves.
    ASSERT_NEAR(Position("Hook").x, 2.0f, 0.01f);
    Transform& jib = world.Object("Crane/Jib").transform();
    for (int i = 0; i < 75; ++i) {
        // Only the jib's place on the crane changes, 75 times 0.04 m or 3 m in all, while the
        // crane's body stays put. An anchor fixed on the body when the joint was made would stay
        // behind at x = 2.
        jib.SetLocalPosition(jib.localPosition() + glm::vec3(0.04f, 0, 0));
        world.Step();
    }
    // Twelve seconds let the drag on the hook damp the swing that the jib's start and stop set
    // off.
    world.Step(600);
    EXPECT_NEAR(Position("Hook").x, 5.0f, 0.03f);
    // The tip kept its height of 8, so the hook must be back at 8 - 0.25 - 2 = 5.75.
    EXPECT_NEAR(Position("Hook").y, 5.75f, 0.05f);
}

}  // namespace
}  // namespace gw::test
