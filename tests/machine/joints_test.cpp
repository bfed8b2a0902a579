/*
 * Checks the helpers that move jointed parts: turning by an angle, sliding to a point, and keeping
 * two piston halves facing each other. They are called directly on transforms of a small loaded
 * scene, without running frames. The scene hangs Rod under Boom while Cylinder sits beside Boom,
 * so turning the boom moves one half of the pair and not the other.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <glm/geometric.hpp>

#include "machine/piston_pair.h"
#include "machine/slide_joint.h"
#include "machine/turning_joint.h"
#include "support/test_world.h"

namespace gw::test {
namespace {

class JointsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(world.Load(R"({"objects": [
            {"name": "Body", "children": [
                {"name": "Part", "transform": {"position": [1, 2, 3]}},
                {"name": "Boom", "transform": {"position": [0, 1, 0]}, "children": [
                    {"name": "Rod", "transform": {"position": [0, 0.5, 2]}}]},
                {"name": "Cylinder", "transform": {"position": [0, 0.2, 0.5]}}]}]})"));
    }
    Transform& T(const char* path) { return world.Object(path).transform(); }
    TestWorld world;
};

TEST_F(JointsTest, ATurningStepClampsItsOneAngleAndWritesTheWholeVector) {
    struct Case {
        JointAxis axis;
        float step, lo, hi;
        glm::vec3 expected;
    };
    const glm::vec3 start{10, 20, 30};
    // The new angle is the old one plus the step, held between lo and hi: z goes to 30 + 100 = 130
    // and is cut to 90. An unknown axis changes no angle, and a step that is not finite is dropped
    // rather than clamped.
    const Case cases[] = {
        {JointAxis::XAxis, 5, -90, 90, {15, 20, 30}},
        {JointAxis::YAxis, -5, -90, 90, {10, 15, 30}},
        {JointAxis::ZAxis, 100, -90, 90, {10, 20, 90}},  // clamped at the top
        {JointAxis::XAxis, -200, -90, 90, {-90, 20, 30}},
        {JointAxis::XAxis, 0, 10, 10, {10, 20, 30}},
        {JointAxis::XAxis, 1, 50, 0, {50, 20, 30}},  // inverted limits: the minimum wins
        {static_cast<JointAxis>(7), 5, -90, 90, {10, 20, 30}},
        {JointAxis::XAxis, NAN, -90, 90, {10, 20, 30}},
        {JointAxis::XAxis, INFINITY, -90, 90, {10, 20, 30}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "axis " << static_cast<int>(c.axis) << " step " << c.step);
        glm::vec3 angles = start;
        // Cleared so that the rotation read below must come from this call. The unknown axis has
        // to write its unchanged vector too.
        T("Body/Part").SetLocalEulerAngles({0, 0, 0});
        StepTurningJoint(&T("Body/Part"), angles, c.axis, c.step, c.lo, c.hi);
        EXPECT_EQ(angles, c.expected);
        if (std::isfinite(c.step)) {
            const glm::quat written = T("Body/Part").localRotation();
            // A quaternion and its negative stand for the same rotation, so a dot product of -1 is
            // as good as 1.
            EXPECT_NEAR(std::abs(glm::dot(written, QuaternionFromEuler(c.expected))), 1, 1e-6);
        }
    }
    glm::vec3 angles = start;
    StepTurningJoint(nullptr, angles, JointAxis::XAxis, 1, -90, 90);  // no part: no write
    EXPECT_EQ(angles, glm::vec3(11, 20, 30));
}

TEST_F(JointsTest, ASlideStepMovesAtMostItsDistanceAndStopsExactlyOnTheTarget) {
    Transform& part = T("Body/Part");
    const glm::vec3 target{1, 2, 8};  // 5 away along +Z
    StepSlideJoint(&part, target, 2);
    EXPECT_EQ(part.localPosition(), glm::vec3(1, 2, 5));
    // The offset is (3, 4, 0), 5 long, so x moves by 2 * 3 / 5 = 1.2, from 1 to 2.2.
    StepSlideJoint(&part, {4, 6, 5}, 2);  // along a slant: exactly 2 along the line
    EXPECT_NEAR(glm::length(part.localPosition() - glm::vec3(1, 2, 5)), 2, 1e-5);
    EXPECT_NEAR(part.localPosition().x, 1 + 2 * 0.6f, 1e-5);
    StepSlideJoint(&part, target, 100);
    EXPECT_EQ(part.localPosition(), target);
    // The distance left is 0 here, which must not spoil the position through a division by zero.
    StepSlideJoint(&part, target, 1);
    EXPECT_EQ(part.localPosition(), target);
    // Positive infinity is refused as well, not taken as a jump to the target.
    for (float bad : {NAN, INFINITY, -INFINITY}) {
        StepSlideJoint(&part, {0, 0, 0}, bad);
        EXPECT_EQ(part.localPosition(), target);
    }
    StepSlideJoint(nullptr, target, 1);  // nothing to move
}

TEST_F(JointsTest, APistonPairFacesEachOtherAndFollowsTheArm) {
    Transform& cylinder = T("Body/Cylinder");
    Transform& rod = T("Body/Boom/Rod");
    // One pair is kept for the whole test, so an earlier aim must not stop a later one that is
    // needed.
    PistonPair pair;
    auto expectFacing = [&] {
        // A dot product of 1 between unit vectors means the same direction. The rod is compared
        // with the reverse, as it looks back at the cylinder.
        const glm::vec3 along = glm::normalize(rod.position() - cylinder.position());
        EXPECT_NEAR(glm::dot(cylinder.forward(), along), 1, 1e-5);
        EXPECT_NEAR(glm::dot(rod.forward(), -along), 1, 1e-5);
    };
    pair.Aim(&cylinder, &rod);
    expectFacing();
    T("Body/Boom").SetLocalEulerAngles({-30, 0, 0});
    pair.Aim(&cylinder, &rod);
    expectFacing();
    // Turning the whole machine keeps the pair lined up without aiming again.
    T("Body").SetLocalEulerAngles({0, 70, 10});
    T("Body").SetLocalPosition({5, 0, -3});
    pair.Aim(&cylinder, &rod);
    expectFacing();
    // A half moved by something else is aimed again.
    rod.SetLocalPosition({0, 1.5f, 2});
    pair.Aim(&cylinder, &rod);
    expectFacing();
    // A missing half skips the pair.
    const glm::quat before = cylinder.localRotation();
    pair.Aim(&cylinder, nullptr);
    pair.Aim(nullptr, &rod);
    EXPECT_EQ(cylinder.localRotation(), before);
}

TEST_F(JointsTest, AHalfCarryingTheOtherIsAimedEveryTime) {
    Transform& boom = T("Body/Boom");
    Transform& rod = T("Body/Boom/Rod");
    PistonPair pair;
    pair.Aim(&boom, &rod);
    const glm::quat once = boom.localRotation();
    // Nothing was moved from outside since the first aim, so a pair that took this as already done
    // would fail here.
    pair.Aim(&boom, &rod);
    // The rod turned with the boom, so a second aim turns the boom again.
    EXPECT_GT(std::abs(glm::dot(once, boom.localRotation()) - 1), 1e-7);
}

}  // namespace
}  // namespace gw::test
