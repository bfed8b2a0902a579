/*
 * Checks when a requested scene takes the place of the running one and what stays if it cannot.
 * The fixture writes two scene files into the test world's assets and makes the first live with
 * LoadNow, which needs no frame. The tests then request a load through the scene manager, run
 * frames with Step so that it can take effect, and look at the active scene's name and at the
 * objects that can still be found. Background loads also hand back an operation that is polled
 * between frames.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <thread>

#include "platform/core/engine.h"
#include "platform/core/registry.h"
#include "platform/log/log.h"
#include "recorder.h"
#include "support/test_world.h"

using ::testing::HasSubstr;

namespace gw {

// Makes a copy of its prefab as soon as it exists, as a level's vehicle loader does.
class AwakeSpawner : public Component {
  public:
    AssetRef<Prefab> prefab;
    // Runs while the scene that holds it is going live, so an exception from Instantiate leaves
    // through that scene's load.
    void Awake() override { engine().Instantiate(*prefab.get()); }
};
GW_REGISTER_COMPONENT(AwakeSpawner) {
    t.field("prefab", &AwakeSpawner::prefab);
}

namespace test {
namespace {

class SceneManagerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        world.assets.Write("scenes/first.json", R"({"objects": [{"name": "One",
            "components": [{"type": "Recorder", "fields": {"number": 1}}]}]})");
        world.assets.Write("scenes/second.json", R"({"objects": [{"name": "Two"}]})");
        ASSERT_TRUE(world.engine.scenes().LoadNow("first"));
    }
    TestWorld world;
};

TEST_F(SceneManagerTest, LoadHappensAtTheEndOfTheFrame) {
    auto* one = world.Object("One").GetComponent<Recorder>();
    bool sawOldSceneAfterRequest = false;
    // The callback captures locals by reference, which holds because it runs inside the Step
    // below. It looks for One after the request, in the same update, to show that the request
    // alone removes nothing.
    one->onUpdate = [&] {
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

// A prefab that cannot load, made by a hook of the next scene as it goes live: the old scene
// is gone by then, so no half-live scene plays on; the error reaches the frame loop, whose
// runner ends the run with it.
TEST_F(SceneManagerTest, APrefabThatTheNextSceneCannotMakeAsItGoesLiveReachesTheFrameLoop) {
    world.assets.Write("prefabs/broken.json", R"({"name": "B",
        "components": [{"type": "Recorder", "fields": {"number": "x"}}]})");
    world.assets.Write("scenes/spawning.json", R"({"objects": [{"name": "S",
        "components": [{"type": "AwakeSpawner", "fields": {"prefab": "prefab:broken"}}]}]})");
    world.engine.scenes().LoadScene("spawning");
    try {
        world.Step();
        // Reached only if Step returns normally; without it a swallowed error would let the test
        // pass.
        ADD_FAILURE() << "the frame ended as if the scene had loaded";
    } catch (const LoadError& e) {
        EXPECT_THAT(e.what(), HasSubstr("prefabs/broken.json: object \"B\": component Recorder: "
                                        "field \"number\": expected an integer"));
    }
}

TEST_F(SceneManagerTest, FixedStepRunsFinishBackgroundLoadsInTheFrameThatAsked) {
    world.engine.scenes().SetWaitForBackgroundLoads(true);
    auto op = world.engine.scenes().LoadSceneAsync("second");
    world.Step();
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(world.engine.scenes().activeSceneName(), "second");
}

TEST_F(SceneManagerTest, ReloadGivesFreshObjects) {
    // 42 exists only in the live object, while the file says 1. Reading 1 after the reload shows
    // that the object was built anew, and the count of one that the old one is gone.
    world.Object("One").GetComponent<Recorder>()->number = 42;
    world.engine.scenes().ReloadActiveScene();
    world.Step();
    EXPECT_EQ(world.Object("One").GetComponent<Recorder>()->number, 1);
    EXPECT_EQ(world.engine.CountLive<Recorder>(), 1);
}

TEST_F(SceneManagerTest, BackgroundLoadReportsProgressThenSwaps) {
    auto op = world.engine.scenes().LoadSceneAsync("second");
    EXPECT_FALSE(op->isDone());
    // Ends as soon as the load is done. The bound of 500 frames, with a 1 ms sleep after each
    // unfinished one, gives the load time yet makes a stuck one fail instead of hanging.
    for (int i = 0; i < 500 && !op->isDone(); ++i) {
        world.Step();
        if (!op->isDone()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    EXPECT_TRUE(op->error().empty());
    EXPECT_EQ(world.engine.scenes().activeSceneName(), "second");

    // A failed load is done too, so isDone alone does not mean success: error() tells the two
    // apart.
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
}  // namespace test
}  // namespace gw
