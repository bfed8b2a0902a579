// The shipped loads and goal volume together on the real physics, with gravity: a load
// dropped into a goal lands, falls asleep and counts once; pushed out it leaves the marker.

#include <string>

#include <gtest/gtest.h>

#include "levelplay/cargo_goal.h"
#include "platform/core/engine.h"
#include "platform/physics/rigidbody.h"
#include "platform/prefs/memory_prefs.h"
#include "platform/render/mesh_renderer.h"

namespace gw::test {
namespace {

const glm::vec4 kBlue{0, 0, 1, 1}, kGreen{0, 1, 0, 1};

class Yard {
  public:
    // A goal volume (active or not) with a kargosistem1 goal, and the load dropped from
    // this high over its middle (the volume reaches 3 m).
    Yard(const std::string& load, bool goalActive = true, float dropHeight = 3.5f) {
        const std::string scene = R"({"objects": [
          {"name": "Ground", "transform": {"position": [0, -0.5, 0]}, "components": [
            {"type": "BoxCollider", "fields": {"size": [60, 1, 60]}}]},
          {"prefab": "goals/goal_area", "name": "Goal", "active": )" +
                                  std::string(goalActive ? "true" : "false") +
                                  R"(, "components": [
            {"type": "kargosistem1", "fields": {"kargosayisi": 1, "finish": "Finish"}}]},
          {"name": "Finish", "active": false},
          {"prefab": "loads/)" + load +
                                  R"(", "name": "Load", "transform": {"position": [0, )" +
                                  std::to_string(dropHeight) + ", 0]}}]}";
        EXPECT_TRUE(engine.scenes().LoadDocument("yard", nlohmann::json::parse(scene)))
            << engine.scenes().lastError();
    }
    void StepSeconds(double seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds * 50 + 0.5); ++frame)
            engine.Tick(0.02);
    }
    GameObject& Object(const std::string& path) { return *engine.FindPath(path); }
    glm::vec4 MarkerColour() {
        return Object("Goal/Marker/Paint").GetComponent<MeshRenderer>()->sharedMaterial()->color;
    }
    int Count() const { return prefs.GetInt("sayi"); }

    MemoryPrefs prefs;
    Engine engine{EngineOptions{GW_SOURCE_DIR "/assets", &prefs, true}};
};

TEST(ShippedLoadsTest, EachLoadDroppedIntoAGoalCountsOnceAndOnlyCargoTurnsTheMarkerGreen) {
    struct Case {
        const char* load;
        const char* tag;
        float dropHeight;
    };
    // A barrel dropped from high up lands on its rim and falls over: it starts lower down,
    // inside the volume.
    const Case cases[] = {{"crate", "Cargo", 3.5f},        {"small_crate", "Cargo", 3.5f},
                          {"brick_pallet", "Cargo", 3.5f}, {"pipe_bundle", "Cargo", 3.5f},
                          {"barrel", "Cargo", 1.0f},       {"rubble", "kargo2", 3.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.load);
        Yard yard(c.load, true, c.dropHeight);
        EXPECT_EQ(yard.Object("Load").tag(), c.tag);
        EXPECT_EQ(yard.MarkerColour(), kBlue);
        yard.StepSeconds(6);  // it lands, settles and falls asleep
        const glm::vec3 at = yard.Object("Load").transform().position();
        EXPECT_NEAR(at.x, 0, 0.5f);
        EXPECT_NEAR(at.z, 0, 0.5f);
        EXPECT_NEAR(at.y, 0, 0.05f) << "it rests on the ground";
        EXPECT_EQ(yard.Count(), 1);
        EXPECT_TRUE(yard.Object("Finish").activeSelf());
        EXPECT_EQ(yard.MarkerColour(), std::string(c.tag) == "Cargo" ? kGreen : kBlue);
    }
}

TEST(ShippedLoadsTest, ASleepingLoadPushedOutOfTheGoalLeavesTheMarkerWithoutCountingAgain) {
    Yard yard("crate");
    yard.StepSeconds(6);
    ASSERT_EQ(yard.MarkerColour(), kGreen);
    yard.engine.SetVelocity(yard.Object("Load"), {8, 0, 0});
    yard.StepSeconds(3);
    EXPECT_GT(yard.Object("Load").transform().position().x, 2.5f);
    EXPECT_EQ(yard.MarkerColour(), kBlue);
    EXPECT_EQ(yard.Count(), 1);
}

TEST(ShippedLoadsTest, AGoalSwitchedOnAroundASleepingLoadCountsIt) {
    Yard yard("crate", /*goalActive=*/false);
    yard.StepSeconds(6);
    yard.Object("Goal").SetActive(true);
    yard.StepSeconds(1);
    EXPECT_EQ(yard.Count(), 1);
    EXPECT_EQ(yard.MarkerColour(), kGreen);
}

TEST(ShippedLoadsTest, ALevelRetagsALoadWhereItPlacesIt) {
    MemoryPrefs prefs;
    Engine engine{EngineOptions{GW_SOURCE_DIR "/assets", &prefs, true}};
    ASSERT_TRUE(engine.scenes().LoadDocument("yard", nlohmann::json::parse(R"({"objects": [
        {"prefab": "loads/crate", "name": "Crate", "tag": "kargo2"},
        {"prefab": "loads/rubble", "name": "Rubble", "tag": "Cargo"}]})")));
    EXPECT_EQ(engine.FindPath("Crate")->tag(), "kargo2");
    EXPECT_EQ(engine.FindPath("Rubble")->tag(), "Cargo");
}

}  // namespace
}  // namespace gw::test
