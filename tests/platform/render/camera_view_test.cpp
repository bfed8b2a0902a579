/*
 * Checks the camera matrices and the small decisions built on them, by sending hand-made points,
 * planes and boxes through them and comparing clip-space or screen results with worked values. It
 * is plain arithmetic, so no window or GL context is needed. The oblique projection tests share a
 * fixture in which each member is built from the ones declared above it, so their order matters.
 * The other tests stand alone and build their own matrices.
 */
#include "platform/render/camera_view.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

namespace gw {
namespace {

glm::vec4 Clip(const glm::mat4& projection, glm::vec3 cameraSpacePoint) {
    return projection * glm::vec4(cameraSpacePoint, 1.0f);
}
// The range is tested without dividing by w. For a point behind the eye w is negative, no z can
// satisfy both halves, and the point counts as outside; a division would hide that.
bool InsideDepthRange(glm::vec4 clip) {
    return clip.z >= -clip.w && clip.z <= clip.w;
}
// Signed distance from the plane, true to scale as long as the normal has unit length: positive on
// the kept side, zero on the plane.
float Side(glm::vec4 plane, glm::vec3 p) {
    return glm::dot(glm::vec3(plane), p) + plane.w;
}

// A mirror-like plane tilted across the view, 4 m ahead: keeps what lies beyond it.
class ObliqueProjectionTest : public testing::Test {
  protected:
    glm::mat4 projection = PerspectiveProjection(60, 16.0f / 9.0f, 0.3f, 1000);
    glm::vec3 normal = glm::normalize(glm::vec3(0.3f, 0.5f, -1.0f));
    // The fourth component makes the point (0, 0, -4) come out at zero. Here it is about -3.46,
    // which is also what the eye at the origin gets, so the eye lies on the cut side.
    glm::vec4 plane{normal, -glm::dot(normal, glm::vec3(0, 0, -4))};
    glm::mat4 oblique = ObliqueProjection(projection, plane);
};

TEST_F(ObliqueProjectionTest, ClipsPointsBehindThePlaneAndKeepsPointsBeyondIt) {
    for (glm::vec3 p : {glm::vec3(0, 0, -2), glm::vec3(0.5f, -0.5f, -3), glm::vec3(-1, 1, -1)}) {
        // Guards the choice of sample points: (0, 0, -2) gives about -1.73. The plain projection
        // must show them as well, or their loss below would prove nothing about the plane.
        ASSERT_LT(Side(plane, p), 0);
        EXPECT_TRUE(InsideDepthRange(Clip(projection, p))) << "visible before";
        glm::vec4 clip = Clip(oblique, p);
        EXPECT_LT(clip.z, -clip.w) << "behind the plane must fall before the near plane";
    }
    for (glm::vec3 p : {glm::vec3(0, 0, -6), glm::vec3(1, 0.5f, -20), glm::vec3(-2, -1, -100)}) {
        ASSERT_GT(Side(plane, p), 0);
        EXPECT_TRUE(InsideDepthRange(Clip(oblique, p)));
    }
}

TEST_F(ObliqueProjectionTest, PointsOnThePlaneLandOnTheNearPlane) {
    // A cross product with the normal is at right angles to it, so a step along it stays on the
    // plane. This tests a point away from the middle of the view.
    glm::vec3 onPlane =
        glm::vec3(0, 0, -4) + glm::normalize(glm::cross(normal, glm::vec3(1, 0, 0)));
    glm::vec4 clip = Clip(oblique, onPlane);
    EXPECT_NEAR(clip.z / clip.w, -1.0f, 1e-4f);
}

TEST_F(ObliqueProjectionTest, KeepsWhereThingsAppearOnScreen) {
    glm::vec4 before = Clip(projection, {1, 2, -10}), after = Clip(oblique, {1, 2, -10});
    EXPECT_FLOAT_EQ(before.x / before.w, after.x / after.w);
    EXPECT_FLOAT_EQ(before.y / before.w, after.y / after.w);
}

TEST_F(ObliqueProjectionTest, PlanesThatDoNotFaceAwayFromTheCameraChangeNothing) {
    // The camera on the kept side, and exactly on the plane.
    EXPECT_EQ(ObliqueProjection(projection, {0, 0, 1, 2}), projection);
    EXPECT_EQ(ObliqueProjection(projection, {0, 0, -1, 0}), projection);
    // With no normal there is no plane to clip to, though the negative last component alone would
    // look like an eye on the cut side. The projection has to come back exactly as given.
    EXPECT_EQ(ObliqueProjection(projection, {0, 0, 0, -1}), projection);
}

TEST(ViewFromPose, CameraLooksAlongItsPlusZWithPlusXToTheRight) {
    glm::quat turned = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));  // +Z now +X
    glm::mat4 view = ViewFromPose({1, 2, 3}, turned);
    glm::mat4 viewProjection = PerspectiveProjection(60, 1, 0.1f, 100) * view;
    // Ten metres ahead: the turned camera at (1, 2, 3) looks along world +X, so this point must
    // land in the middle of the picture.
    glm::vec4 ahead = viewProjection * glm::vec4(11, 2, 3, 1);
    EXPECT_NEAR(ahead.x / ahead.w, 0, 1e-5f);
    EXPECT_NEAR(ahead.y / ahead.w, 0, 1e-5f);
    EXPECT_TRUE(InsideDepthRange(ahead));
    // The camera's right is its local +X, here world -Z.
    glm::vec4 right = viewProjection * glm::vec4(11, 2, 2, 1);
    EXPECT_GT(right.x / right.w, 0.05f);

    // Only the view matrix is filled in, so position and direction have to be recovered from it.
    CameraView camera;
    camera.view = view;
    EXPECT_NEAR(glm::length(camera.Position() - glm::vec3(1, 2, 3)), 0, 1e-5f);
    EXPECT_NEAR(glm::length(camera.Forward() - glm::vec3(1, 0, 0)), 0, 1e-5f);
}

TEST(CullingMask, OneBitPerLayerAndNothingOutsideTheThirtyTwo) {
    struct Case {
        std::uint32_t mask;
        int layer;
        bool drawn;
    };
    // ~16u clears bit 4 and leaves bit 5 set. Layers 32 and -1 must be turned down before any
    // shift, because shifting a 32-bit value by either amount is undefined in C++.
    for (Case c : {Case{0xffffffffu, 0, true}, Case{0xffffffffu, 31, true}, Case{~16u, 4, false},
                   Case{~16u, 5, true}, Case{1u << 31, 31, true}, Case{0xffffffffu, 32, false},
                   Case{0xffffffffu, -1, false}}) {
        EXPECT_EQ(InCullingMask(c.mask, c.layer), c.drawn) << c.mask << " layer " << c.layer;
    }
}

TEST(CropProjection, SpreadsTheRectOverTheWholeTarget) {
    const glm::mat4 projection = PerspectiveProjection(60, 16.0f / 9.0f, 0.1f, 100);
    const ScreenRect rect{0.25f, 0.5f, 0.25f, 0.1f};
    const glm::mat4 cropped = CropProjection(projection, rect);
    auto ndc = [](const glm::mat4& m, glm::vec3 p) {
        const glm::vec4 clip = m * glm::vec4(p, 1);
        return glm::vec3(clip) / clip.w;
    };
    // Camera-space points that land on the rect's corners land on the target's corners.
    for (glm::vec2 corner : {glm::vec2(0, 0), glm::vec2(1, 1), glm::vec2(1, 0)}) {
        const glm::vec2 screen = glm::vec2(rect.x, rect.y) + corner * glm::vec2(rect.z, rect.w);
        // Works backwards from the screen: the position goes from 0..1 to -1..1, gets an arbitrary
        // depth of 0.5 and is unprojected. For corner (1, 1) the screen point is (0.5, 0.6), so
        // (0, 0.2) in the full picture must become (1, 1) in the cropped one.
        const glm::vec4 far = glm::inverse(projection) * glm::vec4(screen * 2.0f - 1.0f, 0.5f, 1);
        const glm::vec3 point = glm::vec3(far) / far.w;
        const glm::vec3 seen = ndc(cropped, point);
        EXPECT_NEAR(seen.x, corner.x * 2 - 1, 1e-4f);
        EXPECT_NEAR(seen.y, corner.y * 2 - 1, 1e-4f);
        EXPECT_NEAR(seen.z, ndc(projection, point).z, 1e-5f) << "depth is left alone";
    }
    EXPECT_EQ(CropProjection(projection, kWholeScreen), projection);
}

TEST(CoveredRect, IsWhereABoxShowsClampedToThePicture) {
    const glm::mat4 viewProjection = PerspectiveProjection(90, 1, 0.1f, 100);  // eye looks along -Z
    const glm::vec3 low(-0.5f), high(0.5f);
    // In the second case the left edge comes from the far face: 9.5 / 10.5 = 0.905, or 0.9524 of
    // the width, and the right edge is cut at 1. A box wholly outside keeps a rectangle of zero
    // width. Around or behind the eye the corners have no usable projection, so the whole screen
    // is expected.
    struct Case {
        const char* what;
        glm::vec3 at;
        ScreenRect expected;
    } cases[] = {
        // The near face, 9.5 m off, reaches 0.5 / 9.5 of the half picture each way.
        {"ahead", {0, 0, -10}, {0.4737f, 0.4737f, 0.0526f, 0.0526f}},
        {"half beside the picture", {10, 0, -10}, {0.9524f, 0.4737f, 0.0476f, 0.0526f}},
        {"wholly beside it", {40, 0, -10}, {1, 0.4737f, 0, 0.0526f}},
        {"around the eye", {0, 0, 0}, kWholeScreen},
        {"behind the eye", {0, 0, 10}, kWholeScreen},
    };
    for (const Case& c : cases) {
        const ScreenRect rect =
            CoveredRect(viewProjection, glm::translate(glm::mat4(1), c.at), low, high);
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(rect[i], c.expected[i], 1e-3f) << c.what << " " << i;
    }
}

}  // namespace
}  // namespace gw
