// A scene's calls at an object's start: once, in the order bound, and after a delay of game
// time counted from the start itself.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "recorder.h"
#include "support/test_world.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace gw::test {
namespace {

class StartEventsTest : public ::testing::Test {
  protected:
    void SetUp() override { Journal().clear(); }
    // A target to call and a starter bound to it, active or not at the load.
    void Load(const std::string& delay, bool active = true) {
        ASSERT_TRUE(world.Load(R"({"objects": [
          {"name": "Target", "components": [{"type": "Recorder"}]},
          {"name": "Starter", "active": )" +
                               std::string(active ? "true" : "false") +
                               R"(, "components": [{"type": "StartEvents", "fields": {
            "delay": )" + delay +
                               R"(, "onStart": [
              {"target": "Target", "component": "Recorder", "op": "Ping"},
              {"target": "Target", "component": "Recorder", "op": "Count", "arg": 3}]}}]}]})"));
    }
    // What the target was called with, without its own hooks.
    std::vector<std::string> Calls() {
        std::vector<std::string> calls;
        for (const std::string& entry : TakeJournal()) {
            if (entry == "Target:Ping" || entry.rfind("Target:Count", 0) == 0) {
                calls.push_back(entry);
            }
        }
        return calls;
    }

    TestWorld world;
};

TEST_F(StartEventsTest, WithoutADelayTheBindingsRunOnceInTheFirstFrame) {
    Load("0");
    EXPECT_THAT(Calls(), IsEmpty()) << "loading is no start";
    world.Step();
    EXPECT_THAT(Calls(), ElementsAre("Target:Ping", "Target:Count3"));
    world.Step(50);
    EXPECT_THAT(Calls(), IsEmpty());
}

TEST_F(StartEventsTest, ADelayCountsGameTimeFromTheStartAndTheCallsComeOnce) {
    Load("0.1");
    world.Step(5);  // the start and four frames more: 0.08 s
    EXPECT_THAT(Calls(), IsEmpty());
    world.Step();
    EXPECT_THAT(Calls(), ElementsAre("Target:Ping", "Target:Count3"));
    world.Step(50);
    EXPECT_THAT(Calls(), IsEmpty());
}

TEST_F(StartEventsTest, AnObjectInactiveAtTheLoadStartsWhenFirstShown) {
    Load("0.1", /*active=*/false);
    world.Step(20);
    EXPECT_THAT(Calls(), IsEmpty());
    world.Object("Starter").SetActive(true);
    world.Step(5);
    EXPECT_THAT(Calls(), IsEmpty());
    world.Step(2);
    EXPECT_THAT(Calls(), ElementsAre("Target:Ping", "Target:Count3"));
}

TEST_F(StartEventsTest, HiddenWhileItWaitsItNeverCallsForItStartsOnlyOnce) {
    Load("0.1");
    world.Step(2);
    GameObject& starter = world.Object("Starter");
    starter.SetActive(false);
    world.Step(10);
    starter.SetActive(true);
    world.Step(50);
    EXPECT_THAT(Calls(), IsEmpty());
}

}  // namespace
}  // namespace gw::test
