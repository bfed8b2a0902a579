/*
 * Steps a small JSON scene with simulated keys and checks how the front bucket turns and the front
 * lift slides. The fixture loads the scene and runs one frame before each of its tests, so they
 * start from parts that have already taken up their pose. Both parts raise the pitch of one shared
 * AudioSource on Rear, which the tests read as the sign that a part is being driven. The last test
 * loads its own scene, without that sound or the parts' targets.
 */
#include <gtest/gtest.h>

#include "machine/front_bucket.h"
#include "machine/front_lift.h"
#include "platform/audio/audio_source.h"
#include "support/test_world.h"

namespace gw::test {
namespace {

// The front bucket (speed 50: 1 degree a frame) and lift (speed 1: 0.02 a frame), both
// borrowing the rear arm's sound.
constexpr const char* kFrontScene = R"({"objects": [
    {"name": "Rear", "components": [{"type": "AudioSource"}, {"type": "RearArron"}]},
    {"name": "Bucket", "transform": {"rotation": [10, 0, 0]}, "components": [
        {"type": "FrontBucket", "fields": {"target": "Bucket", "myRotAxis": "XAxis",
            "KeyAB": "B", "KeyFOR": "Alpha1", "KeyBAK": "Alpha2", "speed": 50,
            "minValue": -20, "maxValue": 11.5, "soundT": "Rear"}}]},
    {"name": "Lift", "components": [{"type": "FrontLift", "fields": {
        "targetA_L": "Lift/L", "targetB_R": "Lift/R", "speed": 1, "soundG": "Rear",
        "KeyAB_L": "L", "KeyFOR_L": "Alpha3", "KeyBAK_L": "Alpha4",
        "KeyAB_R": "R", "KeyFOR_R": "Alpha5", "KeyBAK_R": "Alpha6",
        "forwardPos_L": [0, 0.05, 0], "rearPos_L": [0, -1, 0],
        "forwardPos_R": [0, 1, 0], "rearPos_R": [0, -1, 0]}}],
     "children": [{"name": "L"}, {"name": "R"}]}]})";

class FrontPartsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(world.Load(kFrontScene));
        // myRotation is not set in the scene; after this frame it holds the 10 degrees of the
        // Bucket transform, from which the later sums start.
        world.Step();
    }
    FrontBucket& bucket() { return *world.Object("Bucket").GetComponent<FrontBucket>(); }
    float pitch() { return world.Object("Rear").GetComponent<AudioSource>()->pitch; }
    glm::vec3 lift(const char* side) {
        return world.Object(std::string("Lift/") + side).transform().localPosition();
    }
    // A key keeps the given state over later frames until it is set again, so a test must release
    // what it no longer wants held.
    void Keys(std::initializer_list<KeyCode> keys, bool down) {
        for (KeyCode k : keys) world.engine.input().SetKeyState(k, down);
    }
    TestWorld world;
};

TEST_F(FrontPartsTest, TheBucketTurnsFromItsStartingPoseAndHoldsAtItsLimit) {
    EXPECT_NEAR(bucket().myRotation.x, 10, 1e-4);
    Keys({KeyCode::B, KeyCode::Alpha1}, true);
    world.Step();
    EXPECT_NEAR(bucket().myRotation.x, 11, 1e-4);
    EXPECT_FLOAT_EQ(pitch(), 1.14f);
    world.Step(3);
    EXPECT_FLOAT_EQ(bucket().myRotation.x, 11.5f);  // clamped, and still written
    EXPECT_NEAR(world.Object("Bucket").transform().localEulerAngles().x, 11.5f, 1e-3);
    EXPECT_FLOAT_EQ(pitch(), 1.14f);  // even when the clamp stops it
    Keys({KeyCode::Alpha2}, true);    // both move keys: the two steps cancel out
    world.Step();
    // The forward step runs first and is clamped: 11.5 + 1 stays 11.5, then the back step gives
    // 10.5. The next frame goes from 10.5 to 11.5 and back to 10.5. In the other order the angle
    // would end at 11.5.
    EXPECT_NEAR(bucket().myRotation.x, 11.5f - 1, 1e-4);
    world.Step();
    EXPECT_NEAR(bucket().myRotation.x, 11.5f - 1, 1e-4);
    // Letting go of one key: its line rests the pitch, the other line raises it again.
    Keys({KeyCode::Alpha1}, false);
    world.Step();
    EXPECT_FLOAT_EQ(pitch(), 1.14f);
    Keys({KeyCode::Alpha2}, false);
    world.Step();
    EXPECT_FLOAT_EQ(pitch(), 1);
}

TEST_F(FrontPartsTest, LiftPartsSlideTheirOwnWayAndStopOnTheTarget) {
    // Each side has its own pair of keys: Alpha3 sends the left part towards y 0.05, Alpha6 the
    // right part towards y -1.
    Keys({KeyCode::L, KeyCode::Alpha3, KeyCode::R, KeyCode::Alpha6}, true);
    world.Step();
    EXPECT_NEAR(lift("L").y, 0.02f, 1e-6);
    EXPECT_NEAR(lift("R").y, -0.02f, 1e-6);
    world.Step(2);
    EXPECT_EQ(lift("L"), glm::vec3(0, 0.05f, 0));  // 0.01 short: lands exactly on it
    world.Step();
    EXPECT_EQ(lift("L"), glm::vec3(0, 0.05f, 0));
    EXPECT_FLOAT_EQ(pitch(), 1.14f);
    Keys({KeyCode::Alpha3}, false);
    world.Step();
    EXPECT_FLOAT_EQ(pitch(), 1.14f);  // the right part's down line still runs
    Keys({KeyCode::Alpha6}, false);
    world.Step();
    EXPECT_FLOAT_EQ(pitch(), 1);
}

TEST(FrontPartsAloneTest, WithoutTheRearArmOrTheirPartsTheyStillStepSafely) {
    TestWorld world;
    ASSERT_TRUE(world.Load(R"({"objects": [
        {"name": "Bucket", "components": [{"type": "FrontBucket", "fields": {
            "KeyAB": "B", "KeyFOR": "Alpha1", "speed": 50, "minValue": -20, "maxValue": 20,
            "Pis1T": "Bucket"}}]},
        {"name": "Lift", "components": [{"type": "FrontLift", "fields": {
            "KeyAB_L": "L", "KeyFOR_L": "Alpha3", "speed": 1}}]}]})"));
    world.engine.input().SetKeyState(KeyCode::B, true);
    world.engine.input().SetKeyState(KeyCode::Alpha1, true);
    world.engine.input().SetKeyState(KeyCode::L, true);
    world.engine.input().SetKeyState(KeyCode::Alpha3, true);
    world.Step(2);
    // Two frames of 1 degree from 0: the angle is counted although no target is named to turn.
    EXPECT_NEAR(world.Object("Bucket").GetComponent<FrontBucket>()->myRotation.x, 2, 1e-4);
}

}  // namespace
}  // namespace gw::test
