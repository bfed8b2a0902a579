// Skid marks behind a sliding wheel, fed with slip values by a stand-in for the wheel's
// ground contact: the thresholds, one mark per skid, dragging, the road effect, failures.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "platform/core/engine.h"
#include "platform/log/log.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/ground_hit_source.h"
#include "platform/physics/skid_marks.h"
#include "platform/physics/skid_trail.h"
#include "support/test_world.h"

namespace gw::test {
namespace {

// Steps a whole world with the SkidMarks component on a wheel whose ground contact is faked, so a
// test dictates the slip instead of driving for it. The fixture loads the scene, gives the
// component the fake source and sets the wheel on asphalt. Frame then writes the slip, moves the
// wheel and steps the world, in that order, so the component meets the new slip and position
// together. Results are read from the component's public fields and from a search of the scene by
// object name.
struct FakeGround : GroundHitSource {
    WheelHitInfo hit;
    bool GetGroundHit(WheelHitInfo& out) const override {
        out = hit;
        return hit.collider != nullptr;
    }
};

class SkidMarksTest : public testing::Test {
  protected:
    void SetUp() override {
        // Both prefab files are written before the load, because the scene's fields refer to them
        // by name.
        world.assets.Write("prefabs/mark.json", R"({"name": "Mark"})");
        world.assets.Write("prefabs/dust.json", R"({"name": "Dust"})");
        ASSERT_TRUE(world.Load(R"({"objects": [
          {"name": "Asphalt", "tag": "Road", "components": [{"type": "BoxCollider"}]},
          {"name": "Dirt", "components": [{"type": "BoxCollider"}]},
          {"name": "Machine", "children": [
            {"name": "WheelMark", "transform": {"position": [1, 0, 2], "rotation": [0, 30, 0]},
             "components": [{"type": "SkidMarks", "fields": {
               "skidMarkTemplate": "prefab:mark", "roadFX": "prefab:dust"}}]}]}]})"));
        skids = world.Object("Machine/WheelMark").GetComponent<SkidMarks>();
        // The component is given the address of the fixture's member, so later writes to
        // `ground.hit` reach it without another call.
        skids->SetGroundHitSource(&ground);
        OnGround("Asphalt");
    }
    void OnGround(const std::string& name) {
        ground.hit.collider = world.Object(name).GetComponent<BoxCollider>();
    }
    // One frame with this slip, the wheel having moved `move` metres along +Z first.
    void Frame(float slip, float move = 0.1f) {
        ground.hit.sidewaysSlip = slip;
        // The wheel is turned by 30 degrees but travels along the world's Z axis, which the trail
        // test relies on when it expects a forward z near 1.
        wheel().Translate({0, 0, move}, true);
        world.Step();
    }
    Transform& wheel() { return world.Object("Machine/WheelMark").transform(); }
    std::vector<GameObject*> Named(const std::string& name) {
        std::vector<GameObject*> found;
        for (auto& object : world.engine.activeScene().objects()) {
            // An object marked for destruction can still be listed by the scene, so it is skipped.
            // The result holds plain pointers; the scene keeps ownership.
            if (object->name == name && !object->isBeingDestroyed()) found.push_back(object.get());
        }
        return found;
    }

    TestWorld world;
    FakeGround ground;
    SkidMarks* skids = nullptr;
};

TEST_F(SkidMarksTest, SlipBetweenTheThresholdsFromAStandstillLeavesNoMark) {
    // A slip of 0.07 to either side is not enough to begin a skid, while the 0.08 used by the
    // other tests is. The smaller values would keep a running skid alive but cannot start one.
    for (float slip : {0.0f, 0.02f, 0.05f, 0.07f, -0.07f}) Frame(slip);
    EXPECT_TRUE(Named("skid").empty());
    EXPECT_FALSE(skids->skiding);
}

TEST_F(SkidMarksTest, AMarkIsLaidAtTheWheelThenDraggedFreeWithoutItsTurn) {
    Frame(0.08f);
    // The prefab is called "Mark", yet the laid object is found as "skid": the component's marks
    // go by that name, whereas the dust keeps its prefab's name.
    ASSERT_EQ(Named("skid").size(), 1u);
    GameObject* mark = skids->skid.get();
    ASSERT_EQ(mark, Named("skid").front());
    EXPECT_TRUE(skids->skiding);
    EXPECT_EQ(mark->transform().parent(), &wheel());  // a child in its first frame only
    EXPECT_EQ(mark->transform().position(), wheel().position());
    const glm::quat laid = mark->transform().rotation();
    EXPECT_LT(glm::length(glm::vec4(laid.x, laid.y, laid.z, laid.w) -
                          glm::vec4(wheel().rotation().x, wheel().rotation().y,
                                    wheel().rotation().z, wheel().rotation().w)),
              1e-5f);

    Frame(-0.2f);  // the size of the slip counts, not its side
    EXPECT_EQ(mark->transform().parent(), nullptr);
    EXPECT_EQ(mark->transform().position(), wheel().position());
    // Free now: the wheel's turn no longer reaches it.
    wheel().Rotate({0, 45, 0}, true);
    Frame(0.2f);
    EXPECT_EQ(mark->transform().position(), wheel().position());
    // Taking the absolute value accepts a quaternion and its negative, which are the same
    // rotation. Had the mark followed the 45 degree turn, the dot product would be about
    // cos(22.5°) = 0.92.
    EXPECT_GT(std::abs(glm::dot(mark->transform().rotation(), laid)), 0.99999f);
    EXPECT_EQ(Named("skid").size(), 1u);
}

TEST_F(SkidMarksTest, BetweenTheThresholdsTheMarkWaitsAndThenCarriesOn) {
    Frame(0.08f);
    Frame(0.08f);
    GameObject* mark = skids->skid.get();
    const glm::vec3 left = mark->transform().position();
    // 0.03 lies between the two thresholds, so it neither drags the mark nor ends the skid. The
    // wheel gets 0.2 m ahead in these two frames, and the 0.09 frame brings the mark 0.3 m forward
    // to it.
    Frame(0.03f);
    Frame(0.03f);
    EXPECT_EQ(mark->transform().position(), left);
    EXPECT_TRUE(skids->skiding);
    Frame(0.09f);
    EXPECT_EQ(mark->transform().position(), wheel().position());
    EXPECT_EQ(Named("skid").size(), 1u);
}

TEST_F(SkidMarksTest, SlipDownToOffSlipEndsTheSkidAndTheNextSkidMakesASecondMark) {
    Frame(0.08f);
    // The second sliding frame frees the mark from the wheel. Without it the recorded position
    // would belong to a child that is still carried along.
    Frame(0.08f);
    GameObject* first = skids->skid.get();
    const glm::vec3 firstAt = first->transform().position();
    Frame(0.01f);  // exactly the lower threshold
    EXPECT_FALSE(skids->skiding);
    Frame(0.0f);
    Frame(0.08f);
    ASSERT_EQ(Named("skid").size(), 2u);
    EXPECT_NE(skids->skid.get(), first);
    // A second frame for the new mark shows that only the current one is dragged; the first stays
    // at its recorded place.
    Frame(0.08f);
    EXPECT_EQ(first->transform().position(), firstAt);
    EXPECT_EQ(skids->skid->transform().position(), wheel().position());
}

TEST_F(SkidMarksTest, TheRoadEffectComesOnlyOnRoadsAndStaysWithTheLaterMarks) {
    Frame(0.08f);
    ASSERT_EQ(Named("Dust").size(), 1u);
    GameObject* dust = skids->road.get();
    ASSERT_NE(dust, nullptr);
    EXPECT_EQ(dust->transform().parent(), &wheel());
    Frame(0.08f);
    EXPECT_EQ(dust->transform().parent(), nullptr);
    EXPECT_EQ(dust->transform().position(), wheel().position());
    Frame(0.0f);

    // On dirt: a mark without a new effect; the old effect is dragged with the new mark.
    OnGround("Dirt");
    Frame(0.08f);
    Frame(0.08f);
    EXPECT_EQ(Named("skid").size(), 2u);
    EXPECT_EQ(Named("Dust").size(), 1u);
    EXPECT_EQ(skids->road.get(), dust);
    EXPECT_EQ(dust->transform().position(), wheel().position());

    // Sliding with no collider reported is not sliding on a road.
    Frame(0.0f);
    ground.hit.collider = nullptr;
    // The fake returns false here but still fills in the slip, and a third mark is laid from that
    // slip alone. Only the dust depends on the collider.
    Frame(0.08f);
    EXPECT_EQ(Named("skid").size(), 3u);
    EXPECT_EQ(Named("Dust").size(), 1u);
}

TEST_F(SkidMarksTest, MissingPartsEndTheStepAndTheNextFrameTriesAgain) {
    skids->SetGroundHitSource(nullptr);  // no wheel either
    Frame(0.5f);
    EXPECT_FALSE(skids->skiding);
    skids->SetGroundHitSource(&ground);
    // Copied so that the same template can be put back once the empty one has been tried.
    const AssetRef<Prefab> kept = skids->skidMarkTemplate;
    skids->skidMarkTemplate = {};
    Frame(0.5f);
    EXPECT_FALSE(skids->skiding);
    EXPECT_TRUE(Named("skid").empty());
    skids->skidMarkTemplate = kept;
    Frame(0.5f);
    EXPECT_TRUE(skids->skiding);

    // The mark destroyed by someone else while skidding: the dust stays where it was.
    world.engine.Destroy(skids->skid.get());
    Frame(0.5f);
    // Read after the frame that follows the destruction; the next two frames move the wheel 0.2 m
    // on without the dust.
    const glm::vec3 dustAt = skids->road->transform().position();
    Frame(0.5f);
    Frame(0.5f);
    EXPECT_EQ(skids->road->transform().position(), dustAt);
    EXPECT_TRUE(skids->skiding);
}

TEST_F(SkidMarksTest, ABrokenTemplateIsReportedOnceAndNothingIsLaid) {
    world.assets.Write("prefabs/broken.json", R"({"name": "X", "components": [{"type": "Nope"}]})");
    ASSERT_TRUE(world.Load(R"({"objects": [{"name": "W", "components": [
        {"type": "SkidMarks", "fields": {"skidMarkTemplate": "prefab:broken"}}]}]})"));
    auto* broken = world.Object("W").GetComponent<SkidMarks>();
    broken->SetGroundHitSource(&ground);
    // The capture begins after the load, so the count covers the three steps only.
    ScopedLogCapture log;
    ground.hit.sidewaysSlip = 0.3f;
    world.Step(3);
    EXPECT_FALSE(broken->skiding);
    int lines = 0;
    // Each comparison adds 0 or 1. Lines that do not mention SkidMarks are ignored, so other parts
    // may report the unknown component type too.
    for (const LogLine& line : log.Lines())
        lines += line.text.find("SkidMarks") != std::string::npos;
    EXPECT_EQ(lines, 1);
}

TEST_F(SkidMarksTest, DebugLogsTheSlipEveryFrame) {
    skids->debug = true;
    ScopedLogCapture log;
    Frame(0.05f);
    Frame(-0.25f);
    // Exactly one line per frame, with the sign kept, even for 0.05, which is too small to start a
    // skid.
    ASSERT_EQ(log.Lines().size(), 2u);
    EXPECT_EQ(log.Lines()[0].text, "0.05");
    EXPECT_EQ(log.Lines()[1].text, "-0.25");
}

TEST_F(SkidMarksTest, ATrailStretchesItsStripOverTheWholeSlide) {
    world.assets.Write("prefabs/trail.json", R"({"name": "Trail",
        "components": [{"type": "SkidTrail", "fields": {"strip": "Strip"}}],
        "children": [{"name": "Strip", "transform": {"scale": [0.4, 0.02, 1]}}]})");
    skids->skidMarkTemplate.asset = world.engine.assets().Find<Prefab>("trail");
    const glm::vec3 start = wheel().position();
    // These frames cover 2.1 m, but the mark is laid after the first 0.1 m. A strip from there is
    // 2.0 m long with its middle 0.05 m beyond the expected one, both within the 0.11 tolerance.
    for (int i = 0; i < 21; ++i) Frame(0.2f, 0.1f);
    const Transform& strip = *skids->skid->transform().Find("Strip");
    const glm::vec3 end = wheel().position();
    EXPECT_NEAR(glm::distance(strip.position(), (start + end) * 0.5f), 0.0f, 0.11f);
    EXPECT_NEAR(strip.localScale().z, glm::distance(start, end), 0.11f);
    EXPECT_NEAR(strip.forward().z, 1.0f, 1e-4f);  // along the slide
    EXPECT_EQ(strip.localScale().x, 0.4f);
}

}  // namespace
}  // namespace gw::test
