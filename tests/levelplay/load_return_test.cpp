// A load out of the world comes back to where the level started it: below the ground or
// outside the yard for long enough, it is put back at rest with one line in the log.

#include <gtest/gtest.h>

#include <string>

#include <glm/geometric.hpp>

#include "levelplay/load_return.h"
#include "platform/log/log.h"
#include "platform/physics/rigidbody.h"
#include "support/test_world.h"

namespace gw::test {
namespace {

constexpr int kFramesPerSecond = 50;

// A crate resting on a floor at (3, 0.5, 4), turned 30 degrees.
class LoadReturnTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(world.Load(R"({"objects": [
            {"name": "Floor", "transform": {"position": [0, -0.5, 0], "scale": [200, 1, 200]},
             "components": [{"type": "BoxCollider"}]},
            {"name": "Crate", "tag": "Cargo",
             "transform": {"position": [3, 0.5, 4], "rotation": [0, 30, 0]},
             "components": [{"type": "Rigidbody", "fields": {"mass": 80}}, {"type": "BoxCollider"},
                            {"type": "LoadReturn"}]}]})"));
        world.Step();
        start = crate().transform().position();
    }
    GameObject& crate() { return world.Object("Crate"); }
    glm::vec3 At() { return crate().transform().position(); }
    void Put(glm::vec3 where) { world.engine.Teleport(crate(), where, glm::quat(1, 0, 0, 0)); }
    void RunSeconds(double seconds) {
        world.Step(static_cast<int>(seconds * kFramesPerSecond + 0.5));
    }
    bool AtStart() { return glm::distance(At(), start) < 0.05f; }

    TestWorld world{nullptr, /*withSystems=*/true};
    glm::vec3 start{0};
};

TEST_F(LoadReturnTest, OutOfTheWorldForTwoSecondsComesBackToItsStartAtRest) {
    struct Case {
        const char* where;
        glm::vec3 out;
    };
    const Case cases[] = {{"below the ground", {3, -6, 4}},
                          {"past the east fence", {39, 0.5f, 4}},
                          {"past the west fence", {-39, 0.5f, 4}},
                          {"out of the gate", {0, 0.5f, -39}},
                          {"past the north fence", {3, 0.5f, 39}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        Put(c.out);
        crate().GetComponent<Rigidbody>()->SetVelocity(3.0f * glm::normalize(c.out - start));
        RunSeconds(1.9);
        EXPECT_FALSE(AtStart()) << "not yet";
        ScopedLogCapture log;
        RunSeconds(0.2);
        EXPECT_TRUE(AtStart()) << At().x << ", " << At().y << ", " << At().z;
        EXPECT_GT(
            glm::dot(crate().transform().forward(),
                     glm::vec3(glm::sin(glm::radians(30.0f)), 0, glm::cos(glm::radians(30.0f)))),
            0.999f)
            << "facing as it started";
        EXPECT_LT(glm::length(crate().GetComponent<Rigidbody>()->velocity()), 0.5f);
        EXPECT_EQ(log.Lines().size(), 1u);
        EXPECT_TRUE(log.Contains("LoadReturn: Crate"));
    }
}

TEST_F(LoadReturnTest, InsideTheYardItStaysWhereItIsAndABriefTripOutStartsTheWaitAgain) {
    Put({30, 0.5f, -30});  // a corner of the yard, inside the fences
    RunSeconds(5);
    EXPECT_NEAR(At().x, 30, 0.05);
    Put({3, -6, 4});
    RunSeconds(1.5);
    Put({3, 0.5f, 10});  // pushed back in by the machine
    RunSeconds(0.1);
    Put({3, -6, 4});
    RunSeconds(1.5);
    EXPECT_FALSE(AtStart()) << "the first 1.5 s out do not count";
    RunSeconds(0.6);
    EXPECT_TRUE(AtStart());
}

// The pause stops game time, and with it the wait.
TEST_F(LoadReturnTest, WhileTheGameIsPausedNothingComesBack) {
    Put({3, -6, 4});
    Time::SetTimeScale(0);
    RunSeconds(5);
    EXPECT_FALSE(AtStart());
    Time::SetTimeScale(1);
    RunSeconds(2.1);
    EXPECT_TRUE(AtStart());
}

TEST_F(LoadReturnTest, TheYardAndTheWaitAreTheLevelsToSet) {
    LoadReturn& load = *crate().GetComponent<LoadReturn>();
    load.yardMin = {-10, -10};
    load.yardMax = {10, 10};
    load.lowestY = -1;
    load.secondsOut = 0.5f;
    Put({12, 0.5f, 0});
    RunSeconds(0.6);
    EXPECT_TRUE(AtStart());
    Put({0, -1.5f, 0});
    RunSeconds(0.6);
    EXPECT_TRUE(AtStart());
}

// A pallet on its side cannot be taken up by forks again: a level that says how far a load
// may lean brings it back once it has lain tipped; by default a tipped load stays.
TEST_F(LoadReturnTest, ALoadLyingTippedComesBackOnlyWhereTheLevelSaysHowFarItMayLean) {
    const glm::quat onItsSide = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1));
    world.engine.Teleport(crate(), {6, 0.5f, 4}, onItsSide);
    RunSeconds(3);
    EXPECT_NEAR(At().x, 6, 0.1) << "no lean given: it lies where it fell";
    crate().GetComponent<LoadReturn>()->maxTilt = 45;
    world.engine.Teleport(crate(), {6, 0.5f, 4},
                          glm::angleAxis(glm::radians(30.0f), glm::vec3(0, 0, 1)));
    RunSeconds(3);
    EXPECT_FALSE(AtStart()) << "leaning 30 degrees is not tipped";
    world.engine.Teleport(crate(), {6, 0.5f, 4}, onItsSide);
    RunSeconds(2.1);
    EXPECT_TRUE(AtStart());
    EXPECT_GT(crate().transform().up().y, 0.99f);
}

}  // namespace
}  // namespace gw::test
