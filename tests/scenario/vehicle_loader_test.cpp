// VehicleLoader: the machine already in the scene goes to the start pose and stops; without
// one, the vehicle prefab is made there; with neither, it says so.

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "levelplay/vehicle_loader.h"
#include "platform/log/log.h"
#include "platform/physics/rigidbody.h"
#include "platform/prefs/memory_prefs.h"
#include "support/test_world.h"

namespace gw::test {
namespace {

// Ends in a comma because it is placed in front of the loader object in the same array. Gravity is
// off, so the machine keeps its height of 1 and moves only by the velocity a test gives it.
constexpr const char* kMachine = R"(
  {"name": "Machine", "tag": "Player", "transform": {"position": [0, 1, 0]}, "components": [
     {"type": "Rigidbody", "fields": {"useGravity": false}}, {"type": "BoxCollider"}],
   "children": [{"name": "Camera", "components": [{"type": "FollowCamera", "fields": {
       "target": "Machine", "distance": 10, "height": 4, "smoothing": 1}}]}]},)";

// Start is inactive, so its loader waits until a test activates it. The 90 degree yaw turns
// forward from +Z to +X, which is why the tests expect forward().x to be 1. PREFAB is a
// placeholder that Scene() fills in.
constexpr const char* kLoader = R"(
  {"name": "Start", "active": false, "transform": {"position": [40, 1, 8], "rotation": [0, 90, 0]},
   "components": [{"type": "VehicleLoader", "fields": {"vehiclePrefab": PREFAB}}]})";

// `prefab` goes in as raw JSON: a name must bring its own quotes, while null is passed bare.
std::string Scene(bool withMachine, const std::string& prefab) {
    std::string loader = kLoader;
    // 6 is the length of "PREFAB". The search is case-sensitive, so it passes over the field name
    // vehiclePrefab.
    loader.replace(loader.find("PREFAB"), 6, prefab);
    return std::string(R"({"objects": [)") + (withMachine ? kMachine : "") + loader + "]}";
}

class VehicleLoaderTest : public ::testing::Test {
  protected:
    VehicleLoaderTest() {
        // Written before any test loads a scene, so the prefab reference can be resolved. The
        // truck has no transform of its own, so the pose seen later comes from the loader.
        world.assets.Write("prefabs/truck.json", R"({"name": "Truck", "tag": "Player"})");
    }
    // Runs a few frames, then lets the level's start object begin.
    void StartLoaderAfter(int frames) {
        world.Step(frames);
        world.Object("Start").SetActive(true);
        world.Step();
    }

    MemoryPrefs prefs;
    TestWorld world{&prefs, /*withSystems=*/true};
};

TEST_F(VehicleLoaderTest, MovesTheMachineInTheSceneToTheStartAndStopsIt) {
    ASSERT_TRUE(world.Load(Scene(true, R"("prefab:truck")")));
    GameObject& machine = world.Object("Machine");
    auto* body = machine.GetComponent<Rigidbody>();
    body->SetVelocity({0, 0, 6});
    world.Step(10);
    // Proves the machine is really moving first; otherwise the check for a stop would pass on a
    // body that never moved.
    ASSERT_GT(body->velocity().z, 5.0f);
    StartLoaderAfter(0);
    // One more frame lets any leftover velocity show up as drift from the start position.
    world.Step();
    EXPECT_LT(glm::distance(machine.transform().position(), glm::vec3(40, 1, 8)), 0.01f);
    EXPECT_NEAR(machine.transform().forward().x, 1.0f, 1e-4f);
    EXPECT_LT(glm::length(body->velocity()), 0.01f);
    // The loader was given a prefab here too, so a count of one shows that the existing machine
    // took precedence.
    EXPECT_EQ(world.engine.FindGameObjectsWithTag("Player").size(), 1u) << "nothing made";
}

TEST_F(VehicleLoaderTest, TheFollowCameraStartsBehindTheMovedMachine) {
    ASSERT_TRUE(world.Load(Scene(true, "null")));
    // The frames beforehand let the camera take its place behind the machine at the origin, so the
    // move is a real jump of about 40 m.
    StartLoaderAfter(5);
    const glm::vec3 camera = world.Object("Machine/Camera").transform().position();
    // 10 m behind a machine heading +X, 4 m up: no slow swing across from the old place.
    EXPECT_LT(glm::distance(camera, glm::vec3(30, 5, 8)), 0.01f);
}

TEST_F(VehicleLoaderTest, MakesTheVehiclePrefabOnTheStartWhenNoMachineIsThere) {
    ASSERT_TRUE(world.Load(Scene(false, R"("prefab:truck")")));
    StartLoaderAfter(1);
    ASSERT_EQ(world.engine.FindGameObjectsWithTag("Player").size(), 1u);
    const Transform& made = world.engine.FindWithTag("Player")->transform();
    EXPECT_LT(glm::distance(made.position(), glm::vec3(40, 1, 8)), 0.01f);
    EXPECT_NEAR(made.forward().x, 1.0f, 1e-4f);
}

TEST_F(VehicleLoaderTest, WithNoMachineAndNoPrefabItWarnsAndMakesNothing) {
    // Opened before the loader runs, so that its warning is captured.
    ScopedLogCapture log;
    ASSERT_TRUE(world.Load(Scene(false, "null")));
    StartLoaderAfter(1);
    EXPECT_EQ(world.engine.FindWithTag("Player"), nullptr);
    EXPECT_TRUE(log.Contains("VehicleLoader on Start: no machine in the scene"));
}

}  // namespace
}  // namespace gw::test
