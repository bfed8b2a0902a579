/*
 * Checks rotation and hierarchy maths by its visible effect: Euler angles go to a quaternion and
 * are applied to a vector or read back, and transforms are parented, moved and aimed before their
 * world values are compared. Comparisons use a tolerance because the results come from float
 * arithmetic. Later steps of the hierarchy test build on the parent links left by the earlier
 * ones, so their order matters.
 */
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "platform/core/engine.h"
#include "support/test_world.h"

namespace gw::test {
namespace {

void ExpectNear(glm::vec3 actual, glm::vec3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(EulerTest, AppliesZThenXThenY) {
    // Z 90 turns +X to +Y; X 90 then takes +Y to +Z; Y 90 takes +Z to +X.
    glm::quat q = QuaternionFromEuler({90, 90, 90});
    ExpectNear(q * glm::vec3(1, 0, 0), {1, 0, 0});
    // The single-axis turns pin down the sign of each axis: +90 about X points +Z down, and +90
    // about Y takes +Z to +X.
    ExpectNear(QuaternionFromEuler({0, 90, 0}) * glm::vec3(0, 0, 1), {1, 0, 0});
    ExpectNear(QuaternionFromEuler({90, 0, 0}) * glm::vec3(0, 0, 1), {0, -1, 0});
    ExpectNear(QuaternionFromEuler({0, 0, 90}) * glm::vec3(1, 0, 0), {0, 1, 0});
}

TEST(EulerTest, ReadsBackInZeroTo360) {
    struct Case {
        glm::vec3 in, out;
    };
    // Inputs outside the range come back wrapped by a full turn: -10 becomes 350, and 370 becomes
    // 10.
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}},
        {{10, 20, 30}, {10, 20, 30}},
        {{-10, -20, -30}, {350, 340, 330}},
        {{0, 370, 0}, {0, 10, 0}},
        {{0, -90, 0}, {0, 270, 0}},
        {{45, 180, 0}, {45, 180, 0}},
        {{0, 359.5f, 0}, {0, 359.5f, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.in.x << "," << c.in.y << "," << c.in.z);
        glm::vec3 e = EulerFromQuaternion(QuaternionFromEuler(c.in));
        ExpectNear(e, c.out, 1e-2f);
        // The tolerance above would accept -0.005 for 0, so the range is checked separately. It is
        // half-open: 360 itself must read as 0.
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(e[i], 0.0f);
            EXPECT_LT(e[i], 360.0f);
        }
    }
    // Straight down: heading and roll collapse, the direction must survive.
    glm::vec3 down = EulerFromQuaternion(QuaternionFromEuler({90, 30, 0}));
    ExpectNear(QuaternionFromEuler(down) * glm::vec3(0, 0, 1), {0, -1, 0});
}

TEST(TransformTest, HierarchyPointsDirectionsAndReparenting) {
    TestWorld world;
    GameObject& parent = world.engine.CreateObject("Parent");
    parent.transform().SetLocalPosition({10, 0, 0});
    parent.transform().SetLocalEulerAngles({0, 90, 0});
    parent.transform().SetLocalScale({2, 2, 2});
    GameObject& child = world.engine.CreateObject("Child", &parent.transform());
    child.transform().SetLocalPosition({0, 0, 1});

    // Scale, then rotation, then position: (0,0,1) doubles to (0,0,2), turns to (2,0,0) and moves
    // by 10 to (12,0,0).
    ExpectNear(child.transform().position(), {12, 0, 0});
    // A direction takes neither scale nor position, so its length stays 1 under a parent scaled by
    // 2.
    ExpectNear(parent.transform().TransformDirection({0, 0, 1}), {1, 0, 0});
    ExpectNear(parent.transform().InverseTransformPoint({12, 0, 0}), {0, 0, 1});
    ExpectNear(child.transform().eulerAngles(), {0, 90, 0});

    GameObject& other = world.engine.CreateObject("Other");
    other.transform().SetLocalPosition({0, 5, 0});
    // "Other" has no rotation or scale, so keeping the world pose gives the child local position
    // (12,0,0) - (0,5,0) = (12,-5,0) and local scale 2.
    child.transform().SetParent(&other.transform());  // keeps the world pose
    ExpectNear(child.transform().position(), {12, 0, 0});
    ExpectNear(child.transform().eulerAngles(), {0, 90, 0});
    ExpectNear(child.transform().lossyScale(), {2, 2, 2});
    child.transform().SetParent(&parent.transform(), false);  // keeps the local values
    // The local position worked out under "Other" is carried over unchanged, so this time the
    // world position moves instead.
    ExpectNear(child.transform().localPosition(), {12, -5, 0});
    EXPECT_EQ(child.path(), "Parent/Child");
    // No cycles.
    parent.transform().SetParent(&child.transform());
    // The child already hangs under this parent, so the request would close a loop. It is refused
    // and the parent stays a root.
    EXPECT_EQ(parent.transform().parent(), nullptr);
}

TEST(TransformTest, LookAtAimsForwardAndHonoursTheUpHint) {
    TestWorld world;
    Transform& t = world.engine.CreateObject("Eye").transform();
    t.SetPosition({0, 0, 0});
    t.LookAt(glm::vec3(10, 0, 0));
    ExpectNear(t.forward(), {1, 0, 0});
    ExpectNear(t.up(), {0, 1, 0});
    // The hint is at right angles to the view along +Z, so up must equal it exactly and not merely
    // lean towards it.
    t.LookAt(glm::vec3(0, 0, 5), glm::vec3(1, 0, 0));
    ExpectNear(t.forward(), {0, 0, 1});
    ExpectNear(t.up(), {1, 0, 0});
    // An up hint along the view still gives a sound rotation.
    t.LookAt(glm::vec3(0, 10, 0));
    ExpectNear(t.forward(), {0, 1, 0});
    // Which way up points is left open here; unit length is what a degenerate rotation would fail
    // to give.
    EXPECT_NEAR(glm::length(t.up()), 1.0f, 1e-4f);
}

}  // namespace
}  // namespace gw::test
