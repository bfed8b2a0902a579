// Trigger volumes as the scene's components hear them: enter, stay and exit on both objects,
// through moves, stops, deactivation and destruction, and a child collider's own tag.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "platform/core/engine.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/vehicle_controller.h"
#include "platform/prefs/memory_prefs.h"
#include "support/test_world.h"
#include "touch_probe.h"

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

namespace gw::test {
namespace {

// A box flying at 5 m/s along +Z, without gravity, through a gate volume at the origin: its
// front reaches the gate after about 0.7 s and its back leaves it after about 1.3 s.
const char* kFlight = R"({"objects": [
  {"name": "Gate", "components": [
     {"type": "BoxCollider", "fields": {"isTrigger": true, "size": [4, 4, 2]}},
     {"type": "TouchProbe"}]},
  {"name": "Box", "tag": "Player", "transform": {"position": [0, 0, -5]}, "components": [
     {"type": "Rigidbody", "fields": {"useGravity": false}},
     {"type": "BoxCollider"},
     {"type": "TouchProbe"}]}]})";

struct Flight {
    Flight() {
        EXPECT_TRUE(world.Load(kFlight));
        Box().GetComponent<Rigidbody>()->SetVelocity({0, 0, 5});
    }
    GameObject& Box() { return world.Object("Box"); }
    TouchProbe& GateProbe() { return *world.Object("Gate").GetComponent<TouchProbe>(); }
    TouchProbe& BoxProbe() { return *Box().GetComponent<TouchProbe>(); }
    void StepSeconds(double seconds) { world.Step(static_cast<int>(seconds / 0.02 + 0.5)); }

    MemoryPrefs prefs;
    TestWorld world{&prefs, true};
};

class SceneTriggerTest : public testing::Test, public Flight {};

const char* kGateEnter = "TriggerEnter Box#Player";
const char* kGateStay = "TriggerStay Box#Player";
const char* kGateExit = "TriggerExit Box#Player";
const char* kBoxEnter = "TriggerEnter Gate#Untagged";
const char* kBoxStay = "TriggerStay Gate#Untagged";
const char* kBoxExit = "TriggerExit Gate#Untagged";

TEST_F(SceneTriggerTest, BothObjectsHearEnterStayAndExitAsTheBoxPasses) {
    StepSeconds(0.6);
    EXPECT_TRUE(GateProbe().heard.empty());
    StepSeconds(0.2);
    EXPECT_THAT(GateProbe().Sequence(), ElementsAre(kGateEnter, kGateStay));
    StepSeconds(1.2);
    EXPECT_THAT(GateProbe().Sequence(), ElementsAre(kGateEnter, kGateStay, kGateExit));
    EXPECT_THAT(BoxProbe().Sequence(), ElementsAre(kBoxEnter, kBoxStay, kBoxExit));
    // A stay every step from the entering one up to the one before the exit.
    EXPECT_EQ(GateProbe().Count(kGateStay), BoxProbe().Count(kBoxStay));
    EXPECT_NEAR(GateProbe().Count(kGateStay), 0.6 / 0.02, 3);
}

TEST(SceneTriggerEnds, WhatHappensInsideDecidesTheEnd) {
    struct Case {
        const char* name;
        std::function<void(Flight&)> act;
        std::vector<std::string> gate, box;
    } cases[] = {
        {"stops inside",
         [](Flight& t) {
             t.Box().GetComponent<Rigidbody>()->SetVelocity({0, 0, 0});
         },
         {kGateEnter, kGateStay},
         {kBoxEnter, kBoxStay}},
        // The inactive box itself hears nothing more.
        {"deactivated inside",
         [](Flight& t) { t.Box().SetActive(false); },
         {kGateEnter, kGateStay, kGateExit},
         {kBoxEnter, kBoxStay}},
        {"collider disabled inside",
         [](Flight& t) { t.Box().GetComponent<BoxCollider>()->SetEnabled(false); },
         {kGateEnter, kGateStay, kGateExit},
         {kBoxEnter, kBoxStay, kBoxExit}},
        {"destroyed inside",
         [](Flight& t) { t.world.engine.Destroy(&t.Box()); },
         {kGateEnter, kGateStay, kGateExit},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Flight t;
        t.StepSeconds(1.0);  // the box is in the middle of the gate
        ASSERT_THAT(t.GateProbe().Sequence(), ElementsAre(kGateEnter, kGateStay));
        const std::vector<std::string> boxHeard = t.BoxProbe().heard;
        c.act(t);
        const int staysBefore = t.GateProbe().Count(kGateStay);
        t.StepSeconds(1.0);
        EXPECT_THAT(t.GateProbe().Sequence(), ElementsAreArray(c.gate));
        if (c.box.empty()) continue;  // the box and its probe are gone
        EXPECT_THAT(t.BoxProbe().Sequence(), ElementsAreArray(c.box));
        if (c.gate.size() == 2) {
            EXPECT_GT(t.GateProbe().Count(kGateStay), staysBefore + 40);
        } else {
            EXPECT_EQ(t.GateProbe().Count(kGateStay), staysBefore);
        }
        EXPECT_GE(t.BoxProbe().heard.size(), boxHeard.size());
    }
}

TEST_F(SceneTriggerTest, ExitCountsOnceWhenTheBoxLeavesAndTheWorldReportsItLater) {
    StepSeconds(1.0);
    Box().SetActive(false);
    EXPECT_EQ(GateProbe().Count(kGateExit), 1);  // at once, not at the next step
    StepSeconds(0.5);
    EXPECT_EQ(GateProbe().Count(kGateExit), 1);
    // Back again inside the gate: a fresh touch.
    Box().SetActive(true);
    StepSeconds(0.1);
    EXPECT_EQ(GateProbe().Count(kGateEnter), 2);
}

TEST_F(SceneTriggerTest, AGateDestroyedWhileTheBoxIsInsideEndsTheTouchForTheBox) {
    StepSeconds(1.0);
    world.engine.Destroy(&world.Object("Gate"));
    StepSeconds(1.0);  // the frame's end destroys it; its exit reaches the box
    EXPECT_THAT(BoxProbe().Sequence(), ElementsAre(kBoxEnter, kBoxStay, kBoxExit));
}

TEST_F(SceneTriggerTest, ABoxDestroyedByTheGatesCallbackIsGoneForTheRestOfTheFrame) {
    GateProbe().onTriggerEnter = [this](Collider& other) {
        world.engine.Destroy(&other.gameObject());
    };
    StepSeconds(0.6);
    world.Step(1, 0.16);  // eight steps in one frame: the box enters in one of them
    EXPECT_THAT(GateProbe().heard, ElementsAre(kGateEnter, kGateExit));
    EXPECT_EQ(world.engine.FindPath("Box"), nullptr);
    StepSeconds(0.5);
    EXPECT_THAT(GateProbe().heard, ElementsAre(kGateEnter, kGateExit));
}

TEST(SceneTriggerTags, TheMachineEndsReportTheirOwnObjectsAndTheBodyHearsThemAll) {
    MemoryPrefs prefs;
    TestWorld world(&prefs, true);
    ASSERT_TRUE(world.Load(Scene(GroundJson() + "," + MachineJson({0, 0, 0}, R"(,
        {"type": "TouchProbe"})") +
                                 R"(,
        {"name": "Gate", "transform": {"position": [0, 1.5, 12]}, "components": [
          {"type": "BoxCollider", "fields": {"isTrigger": true, "size": [6, 3, 2]}},
          {"type": "TouchProbe"}]})")));
    GameObject& front = world.Object("Machine/Front");
    auto* frontProbe = front.AddComponent<TouchProbe>();
    world.Object("Machine").GetComponent<VehicleController>()->Move(1, 0, false);
    world.Step(400);

    const TouchProbe& gate = *world.Object("Gate").GetComponent<TouchProbe>();
    EXPECT_THAT(gate.heard, testing::Contains("TriggerEnter Front#Front"));
    EXPECT_EQ(gate.Count("TriggerEnter Front#Front"), 1);
    EXPECT_EQ(gate.Count("TriggerExit Front#Front"), 1);
    EXPECT_EQ(gate.Count("TriggerEnter Back#Back"), 1);
    EXPECT_EQ(gate.Count("TriggerExit Back#Back"), 1);
    EXPECT_EQ(gate.Count("TriggerEnter Machine#Player"), 1);
    // The front reaches the gate first and leaves it first.
    EXPECT_EQ(gate.heard.front(), "TriggerEnter Front#Front");
    // The front's own object hears only its own touch; the body's object hears every part's.
    EXPECT_THAT(frontProbe->Sequence(),
                ElementsAre("TriggerEnter Gate#Untagged", "TriggerStay Gate#Untagged",
                            "TriggerExit Gate#Untagged"));
    const TouchProbe& body = *world.Object("Machine").GetComponent<TouchProbe>();
    EXPECT_EQ(body.Count("TriggerEnter Gate#Untagged"), 3);
    EXPECT_EQ(body.Count("TriggerExit Gate#Untagged"), 3);
}

}  // namespace
}  // namespace gw::test
