/*
 * Drives scene switching through a whole test world: a test writes scene files into the world's
 * assets, asks the scene manager for a load, steps frames, then looks at the active scene name and
 * the objects that exist. Requests made through LoadScene, LoadSceneAsync and ReloadActiveScene
 * take effect during a step and not inside the call, so the new scene is checked after Step. The
 * fixture has "first" active before a test body runs.
 */
#include <gtest/gtest.h>

#include <thread>

#include "platform/core/engine.h"
#include "platform/log/log.h"
#include "recorder.h"
#include "support/test_world.h"

namespace gw::test {
namespace {

class SceneManagerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        world.assets.Write("scenes/first.json", R"({"objects": [{"name": "One",
            "components": [{"type": "Recorder", "fields": {"number": 1}}]}]})");
        world.assets.Write("scenes/second.json", R"({"objects": [{"name": "Two"}]})");
        // LoadNow needs no step, so "One" exists as soon as a test body starts. A fatal failure
        // here keeps the body from running.
        ASSERT_TRUE(world.engine.scenes().LoadNow("first"));
    }
    TestWorld world;
};

TEST_F(SceneManagerTest, LoadHappensAtTheEndOfTheFrame) {
    auto* one = world.Object("One").GetComponent<Recorder>();
    bool sawOldSceneAfterRequest = false;
    one->onUpdate = [&] {
        // The request comes from inside a callback of an object that belongs to the scene being
        // replaced, so that object has to outlive the call.
        world.engine.scenes().LoadScene("second");
        sawOldSceneAfterRequest = world.engine.FindPath("One") != nullptr;
    };
    world.Step();
    EXPECT_TRUE(sawOldSceneAfterRequest);
    EXPECT_EQ(world.engine.scenes().activeSceneName(), "second");
    EXPECT_EQ(world.engine.FindPath("One"), nullptr);
    EXPECT_NE(world.engine.FindPath("Two"), nullptr);
}

TEST_F(SceneManagerTest, AFailedLoadDuringPlayIsLoggedAndTheSceneStays) {
    // The JSON is well formed and only the component type is unknown, so the load fails while
    // building the object, and the log has to name the file, the object and the cause.
    world.assets.Write("scenes/broken.json",
                       R"({"objects": [{"name": "X", "components": [{"type": "Nope"}]}]})");
    ScopedLogCapture log;
    world.engine.scenes().LoadScene("broken");
    world.Step();
    EXPECT_TRUE(log.Contains(
        "scene load failed: scenes/broken.json: object \"X\": unknown component type"));
    EXPECT_EQ(world.engine.scenes().activeSceneName(), "first");
    EXPECT_NE(world.engine.FindPath("One"), nullptr);
}

TEST_F(SceneManagerTest, FixedStepRunsFinishBackgroundLoadsInTheFrameThatAsked) {
    world.engine.scenes().SetWaitForBackgroundLoads(true);
    auto op = world.engine.scenes().LoadSceneAsync("second");
    // One step must be enough because waiting is switched on; without it the background test below
    // has to poll.
    world.Step();
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(world.engine.scenes().activeSceneName(), "second");
}

TEST_F(SceneManagerTest, ReloadGivesFreshObjects) {
    // 42 differs from the 1 in the file, so an object that survived the reload would show.
    world.Object("One").GetComponent<Recorder>()->number = 42;
    world.engine.scenes().ReloadActiveScene();
    world.Step();
    EXPECT_EQ(world.Object("One").GetComponent<Recorder>()->number, 1);
    // A count of 2 would mean that the old scene's Recorder outlived the reload.
    EXPECT_EQ(world.engine.CountLive<Recorder>(), 1);
}

TEST_F(SceneManagerTest, BackgroundLoadReportsProgressThenSwaps) {
    auto op = world.engine.scenes().LoadSceneAsync("second");
    EXPECT_FALSE(op->isDone());
    // The poll is bounded: after 500 steps with pauses of about 1 ms, a load that never finishes
    // fails the assertion below instead of hanging the run.
    for (int i = 0; i < 500 && !op->isDone(); ++i) {
        world.Step();
        if (!op->isDone()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    EXPECT_TRUE(op->error().empty());
    EXPECT_EQ(world.engine.scenes().activeSceneName(), "second");

    // A missing scene still completes its operation, with an error text, and leaves "second"
    // active.
    auto bad = world.engine.scenes().LoadSceneAsync("absent");
    for (int i = 0; i < 500 && !bad->isDone(); ++i) {
        world.Step();
        if (!bad->isDone()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(bad->isDone());
    EXPECT_FALSE(bad->error().empty());
    EXPECT_EQ(world.engine.scenes().activeSceneName(), "second");
}

}  // namespace
}  // namespace gw::test
