#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/registry.h"
#include "platform/render/follow_camera.h"
#include "support/test_world.h"

namespace gw {

// Drives its object forward in the fixed steps, as a physics body moves.
class FixedStepDriver : public Component {
  public:
    float speed = 0;
    void FixedUpdate() override {
        // Scaling by the fixed step makes speed a rate per second, however many fixed steps fall
        // into a frame.
        transform().Translate({0, 0, speed * engine().time().fixedDeltaTime});
    }
};
// Registration is what lets the scene text in Load create this component and set its speed by
// name.
GW_REGISTER_COMPONENT(FixedStepDriver) {
    t.field("speed", &FixedStepDriver::speed);
}

namespace test {
namespace {

// Measures one distance instead of three axes, so the tolerance is a radius. A tolerance of 0
// demands an exact match.
void ExpectNear(glm::vec3 actual, glm::vec3 expected, float tolerance) {
    EXPECT_NEAR(glm::distance(actual, expected), 0, tolerance)
        << "(" << actual.x << ", " << actual.y << ", " << actual.z << ")";
}

class Following : public testing::Test {
  protected:
    // The follow text is pasted in as the camera's fields, so it must be a complete JSON object
    // with its braces. The function returns void because ASSERT_TRUE requires it.
    void Load(const char* follow, float speed = 0) {
        std::string scene = R"({"objects": [
          {"name": "Machine", "transform": {"position": [5, 1, 3], "rotation": [0, 90, 0]},
           "components": [{"type": "FixedStepDriver", "fields": {"speed": )" +
                            std::to_string(speed) + R"(}}]},
          {"name": "View", "components": [{"type": "FollowCamera", "fields": )" +
                            std::string(follow) + "}]}]}";
        ASSERT_TRUE(world.Load(scene));
        follow_ = world.Object("View").GetComponent<FollowCamera>();
        view_ = &world.Object("View").transform();
        machine_ = &world.Object("Machine").transform();
    }
    // Where the camera belongs: behind along the heading, above, tilted down by pitch.
    glm::vec3 Expected() const {
        return machine_->position() - machine_->forward() * follow_->distance +
               glm::vec3(0, follow_->height, 0);
    }
    TestWorld world;
    // These point into objects held by world and are null until Load has run.
    FollowCamera* follow_ = nullptr;
    Transform* view_ = nullptr;
    Transform* machine_ = nullptr;
};

// A shake jolts the view off its place by at most its size, smaller as it fades, and leaves
// it exactly where it belongs once its time is over.
TEST_F(Following, AShakeJoltsTheViewWithinItsSizeAndEndsOnItsTime) {
    Load(R"({"target": "Machine", "distance": 8, "height": 3, "smoothing": 0})");
    world.Step();
    follow_->Shake(0.5f, 0.4f);
    float firstHalf = 0, secondHalf = 0;
    for (int frame = 1; frame <= 20; ++frame) {
        world.Step();
        const float off = glm::distance(view_->position(), Expected());
        EXPECT_LE(off, 0.5f * std::sqrt(3.0f) + 1e-4f) << frame;
        (frame <= 10 ? firstHalf : secondHalf) += off;
    }
    EXPECT_GT(firstHalf, 0.5f) << "the view moved";
    EXPECT_LT(secondHalf, firstHalf) << "and calmed down";
    world.Step();
    ExpectNear(view_->position(), Expected(), 1e-4f);
    follow_->Shake(0, 1);  // no size: nothing
    world.Step();
    ExpectNear(view_->position(), Expected(), 1e-4f);
}

TEST_F(Following, StandsBehindAndAboveTheTargetTiltedByThePitch) {
    Load(R"({"target": "Machine", "distance": 8, "height": 3, "pitch": 12})");
    world.Step();
    // The machine stands at (5, 1, 3): 5 - 8 = -3 along X, 1 + 3 = 4 up, Z unchanged.
    ExpectNear(view_->position(), {-3, 4, 3}, 1e-4f);  // facing +X, so behind is -X
    float pitch = glm::radians(12.0f);
    ExpectNear(view_->forward(), {std::cos(pitch), -std::sin(pitch), 0}, 1e-4f);
}

TEST_F(Following, ReadsItsNumbersEveryFrameAndSettlesOnThem) {
    Load(R"({"target": "Machine", "smoothing": 0.2})");
    // Smoothing is on, yet the first frame must already be in place: the camera starts at its post
    // and does not glide in from where the scene put it.
    world.Step();
    ExpectNear(view_->position(), Expected(), 1e-4f);
    follow_->distance = 4;
    follow_->height = 7;
    follow_->pitch = 30;
    // One frame is enough although smoothing is 0.2, so changed settings take effect at once; only
    // the target's own motion is smoothed.
    world.Step();
    // All three at once: pitch, distance and height.
    ExpectNear(view_->forward(), {std::cos(glm::radians(30.0f)), -0.5f, 0}, 1e-4f);
    ExpectNear(view_->position(), Expected(), 1e-4f);

    // The target turns round: the camera swings behind it over a few tenths of a second.
    machine_->SetEulerAngles({0, 270, 0});
    // Turning from 90 to 270 degrees moves the resting place to the opposite side, 8 m away at a
    // distance of 4. After one frame most of that swing must still be ahead.
    world.Step();
    EXPECT_GT(glm::distance(view_->position(), Expected()), 1.0f);
    world.Step(60);
    ExpectNear(view_->position(), Expected(), 0.01f);
}

TEST_F(Following, FollowsAFixedStepBodyWithoutJudder) {
    constexpr float kSpeed = 10;
    Load(R"({"target": "Machine", "distance": 10, "height": 4, "smoothing": 0.15})", kSpeed);
    const double frame = 1.0 / 60;  // three frames to every two and a half physics steps
    // Two seconds of running in, so that the start from rest does not count as unevenness in the
    // frames measured below.
    world.Step(120, frame);
    std::vector<float> cameraSteps, targetSteps;
    glm::vec3 camera = view_->position(), target = machine_->position();
    for (int i = 0; i < 120; ++i) {
        world.Step(1, frame);
        cameraSteps.push_back(view_->position().x - camera.x);
        targetSteps.push_back(machine_->position().x - target.x);
        camera = view_->position();
        target = machine_->position();
    }
    // Standard deviation of the steps about their own mean, so perfectly even motion gives 0 at
    // any speed. The body moves 0.2 m in five frames out of six and not at all in the sixth, which
    // gives about 0.075.
    auto spread = [](const std::vector<float>& v) {
        float mean = 0, square = 0;
        for (float x : v) mean += x;
        mean /= v.size();
        for (float x : v) square += (x - mean) * (x - mean);
        return std::sqrt(square / v.size());
    };
    ASSERT_GT(spread(targetSteps), 0.05f) << "the body itself moves in uneven jumps";
    EXPECT_LT(spread(cameraSteps), 0.1f * spread(targetSteps));
    // It keeps up, trailing by about speed x smoothing.
    EXPECT_NEAR(glm::distance(view_->position(), Expected()), kSpeed * 0.15f, 0.5f);
}

TEST_F(Following, WithoutSmoothingSitsExactlyInPlaceEveryFrame) {
    Load(R"({"target": "Machine", "smoothing": 0})", 10);
    for (int i = 0; i < 5; ++i) {
        // The machine moves during the frame and Expected reads its pose afterwards, so the camera
        // has to be placed after the fixed steps; placed before them it would lag by a step.
        world.Step(1, 1.0 / 60);
        ExpectNear(view_->position(), Expected(), 1e-4f);
    }
}

TEST_F(Following, WithoutATargetStaysWhereItIs) {
    Load(R"({"target": null})");
    view_->SetPosition({1, 2, 3});
    world.Step(3);
    ExpectNear(view_->position(), {1, 2, 3}, 0);
}

}  // namespace
}  // namespace test
}  // namespace gw
