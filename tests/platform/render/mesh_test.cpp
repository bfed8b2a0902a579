/*
 * Checks the primitive meshes by their geometry instead of against stored vertex lists. An
 * Expected record gives a shape's bounds and volume, and the parameterised suite builds that shape
 * at each detail level to test its indices, normals, texture coordinates, facing and enclosed
 * volume. Separate tests cover what is peculiar to single shapes, the names of the kinds, and how
 * the detail level follows from the size on screen.
 */
#include "platform/render/mesh.h"

#include <glm/gtc/matrix_transform.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include "platform/render/mesh_detail.h"

namespace gw {
namespace {

TEST(PrimitiveKindNames, KnownNamesMapToKindsAndBack) {
    // Relies on the kinds being numbered from 0 without gaps, so a new kind is covered once the
    // count includes it.
    for (int i = 0; i < kPrimitiveKindCount; ++i) {
        auto kind = static_cast<PrimitiveKind>(i);
        std::optional<PrimitiveKind> found = PrimitiveKindFromName(PrimitiveKindName(kind));
        ASSERT_TRUE(found.has_value()) << PrimitiveKindName(kind);
        EXPECT_EQ(*found, kind);
    }
    // The round trip would pass with any set of distinct names; this pins one actual spelling.
    EXPECT_EQ(PrimitiveKindFromName("wedge"), PrimitiveKind::Wedge);
}

TEST(PrimitiveKindNames, UnknownNamesGiveNoKind) {
    // Matching is exact: a capital letter, a trailing space or an extra digit is enough to give no
    // kind.
    for (const char* name : {"", "Box", "cube", "box ", "quad", "sphere2"}) {
        EXPECT_FALSE(PrimitiveKindFromName(name).has_value()) << '"' << name << '"';
    }
}

// What one shape measures before any scaling. The tolerance applies to the volume at detail 0 and
// is widened for coarser levels, while the bounds are held to 1e-5 at every level.
struct Expected {
    PrimitiveKind kind;
    glm::vec3 boundsMin;
    glm::vec3 boundsMax;
    float volume;  // enclosed volume; 0 for the open plane
    float tolerance;
};

// The ASSERT lines leave only this function, so the caller still goes on to the remaining detail
// levels. It is the mesh's stored bounds that are compared, not bounds worked out from the
// vertices.
void ExpectWellFormed(const MeshData& mesh, const Expected& expected) {
    ASSERT_FALSE(mesh.vertices.empty());
    ASSERT_FALSE(mesh.indices.empty());
    ASSERT_EQ(mesh.indices.size() % 3, 0u);
    for (std::uint32_t index : mesh.indices) ASSERT_LT(index, mesh.vertices.size());
    for (const Vertex& v : mesh.vertices) {
        EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
        EXPECT_GE(v.uv.x, -1e-5f);
        EXPECT_LE(v.uv.x, 1 + 1e-5f);
        EXPECT_GE(v.uv.y, -1e-5f);
        EXPECT_LE(v.uv.y, 1 + 1e-5f);
    }
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_NEAR(mesh.boundsMin[axis], expected.boundsMin[axis], 1e-5f);
        EXPECT_NEAR(mesh.boundsMax[axis], expected.boundsMax[axis], 1e-5f);
    }
}

class PrimitiveMesh : public testing::TestWithParam<Expected> {};

TEST_P(PrimitiveMesh, IsWellFormedAtEveryDetail) {
    const Expected& expected = GetParam();
    for (int detail = 0; detail < kMeshDetailLevels; ++detail) {
        SCOPED_TRACE(detail);
        ExpectWellFormed(BuildPrimitiveMesh(expected.kind, detail), expected);
    }
}

// Every triangle has area and faces the way its vertex normals point; for a closed solid
// the signed volume then comes out positive and right, which fails on any gap or flipped face.
// Halving the segments makes a round solid's shortfall about four times larger.
TEST_P(PrimitiveMesh, TrianglesFaceOutwardAndEncloseTheVolume) {
    const Expected& expected = GetParam();
    for (int detail = 0; detail < kMeshDetailLevels; ++detail) {
        SCOPED_TRACE(detail);
        MeshData mesh = BuildPrimitiveMesh(expected.kind, detail);
        double volume = 0;
        for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
            const Vertex& a = mesh.vertices[mesh.indices[i]];
            const Vertex& b = mesh.vertices[mesh.indices[i + 1]];
            const Vertex& c = mesh.vertices[mesh.indices[i + 2]];
            // The cross product's length is twice the triangle's area and its direction follows
            // the winding, so one vector serves both checks below.
            glm::vec3 face = glm::cross(b.position - a.position, c.position - a.position);
            ASSERT_GT(glm::length(face), 1e-7f) << "degenerate triangle " << i / 3;
            // On round shapes no single vertex normal need match the flat face, so the face is
            // held against the sum of the three.
            EXPECT_GT(glm::dot(face, a.normal + b.normal + c.normal), 0) << "triangle " << i / 3;
            // Each triangle spans a tetrahedron with the origin, counted positive or negative by
            // its winding. Over a closed surface the parts outside the solid cancel. The open
            // plane lies at y = 0, through the origin, so each of its tetrahedra is flat and the
            // sum is 0.
            volume += glm::dot(a.position, glm::cross(b.position, c.position)) / 6.0;
        }
        // The allowance grows fourfold with each level, so a round shape's 0.02 becomes 0.08 and
        // then 0.32.
        EXPECT_NEAR(volume, expected.volume, expected.tolerance * std::pow(4.0f, detail));
    }
}

// As a measure, a 32-sided prism of radius 0.5 and height 1 holds about 0.780 against the true
// cylinder's 0.785.
constexpr float kRoundTolerance = 0.02f;  // 32 segments fall a little short of a true circle

// The unit box less a prism of b^2 / 2 along each of its 12 edges (between the corners) and
// 5/6 b^3 at each of its 8 corners.
constexpr float kBevelVolume = 1 - 12 * (kBevelShare * kBevelShare / 2) * (1 - 2 * kBevelShare) -
                               8 * (5.0f / 6) * kBevelShare * kBevelShare * kBevelShare;

// The round shapes have radius 0.5. The capsule is 2 high: a cylinder of height 1 with volume
// pi/4, and two half spheres that together make pi/6.
INSTANTIATE_TEST_SUITE_P(
    AllKinds, PrimitiveMesh,
    testing::Values(Expected{PrimitiveKind::Box, glm::vec3(-0.5f), glm::vec3(0.5f), 1.0f, 1e-5f},
                    Expected{PrimitiveKind::Wedge, glm::vec3(-0.5f), glm::vec3(0.5f), 0.5f, 1e-5f},
                    Expected{PrimitiveKind::BevelBox, glm::vec3(-0.5f), glm::vec3(0.5f),
                             kBevelVolume, 1e-5f},
                    Expected{PrimitiveKind::Plane, {-0.5f, 0, -0.5f}, {0.5f, 0, 0.5f}, 0.0f, 1e-5f},
                    Expected{PrimitiveKind::Cylinder, glm::vec3(-0.5f), glm::vec3(0.5f),
                             glm::pi<float>() / 4, kRoundTolerance},
                    Expected{PrimitiveKind::Sphere, glm::vec3(-0.5f), glm::vec3(0.5f),
                             glm::pi<float>() / 6, kRoundTolerance},
                    Expected{PrimitiveKind::Capsule,
                             {-0.5f, -1, -0.5f},
                             {0.5f, 1, 0.5f},
                             glm::pi<float>() / 4 + glm::pi<float>() / 6,
                             kRoundTolerance}),
    [](const testing::TestParamInfo<Expected>& info) {
        // GoogleTest builds the test's name from this, so each kind's name must be unique and hold
        // only letters, digits and underscores.
        return std::string(PrimitiveKindName(info.param.kind));
    });

TEST(PrimitiveMeshShape, RoundSurfacesLieOnTheirRadius) {
    for (const Vertex& v : BuildPrimitiveMesh(PrimitiveKind::Sphere).vertices) {
        EXPECT_NEAR(glm::length(v.position), 0.5f, 1e-5f);
        EXPECT_NEAR(glm::dot(v.normal, glm::normalize(v.position)), 1.0f, 1e-4f);
    }
    // Capsule: every point is 0.5 from the segment between the two half-sphere centres.
    for (const Vertex& v : BuildPrimitiveMesh(PrimitiveKind::Capsule).vertices) {
        // The nearest point of the inner segment: a vertex at y = 0.8 is measured from the upper
        // centre at 0.5, one at y = 0.2 from its own height.
        glm::vec3 axis{0, std::clamp(v.position.y, -0.5f, 0.5f), 0};
        EXPECT_NEAR(glm::length(v.position - axis), 0.5f, 1e-5f);
    }
}

// The faces stay flat up to the cut, and every vertex's normal is its own face's: the bevel's
// strips bend between two faces' normals, so no normal there points along a face's plane.
TEST(PrimitiveMeshShape, BevelledBoxFacesAreFlatToTheCut) {
    const MeshData mesh = BuildPrimitiveMesh(PrimitiveKind::BevelBox);
    // Four corners for each of the six faces; the bevels add no vertices and share these.
    EXPECT_EQ(mesh.vertices.size(), 24u);
    // Two triangles for each face, two for each edge strip and one for each corner make 44
    // triangles, or 132 indices.
    EXPECT_EQ(mesh.indices.size(), 3u * (6 * 2 + 12 * 2 + 8));
    for (const Vertex& v : mesh.vertices) {
        const glm::vec3 across = glm::abs(v.position);
        // The largest coordinate tells which face a vertex belongs to. This is unambiguous because
        // the cut pulls the other two in by kBevelShare.
        int faceAxis = 0;
        for (int axis = 1; axis < 3; ++axis)
            if (across[axis] > across[faceAxis]) faceAxis = axis;
        EXPECT_FLOAT_EQ(across[faceAxis], 0.5f);
        EXPECT_FLOAT_EQ(std::abs(v.normal[faceAxis]), 1.0f);
        EXPECT_GT(v.normal[faceAxis] * v.position[faceAxis], 0);
        for (int axis = 0; axis < 3; ++axis) {
            if (axis != faceAxis) {
                EXPECT_NEAR(across[axis], 0.5f - kBevelShare, 1e-6f);
            }
        }
    }
}

// The shortfall is the radius times 1 - cos(pi / segments). With 8 segments 6.5 pixels miss by
// 0.495 and 6.6 by 0.502, and with 16 segments 26 miss by 0.4996 and 26.1 by 0.501, so the cases
// sit just either side of half a pixel.
TEST(MeshDetail, TheCoarsestOutlineWithinHalfAPixelIsChosen) {
    // 8 segments fall short of a circle by 7.6 % of its radius, 16 by 1.9 %.
    struct Case {
        float radiusPixels;
        int detail;
    } cases[] = {{0, 2}, {6.5f, 2}, {6.6f, 1}, {26, 1}, {26.1f, 0}, {1e6f, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(MeshDetailFor(c.radiusPixels), c.detail) << c.radiusPixels;
    EXPECT_EQ(RoundSegments(0), 32);
    EXPECT_EQ(RoundSegments(kMeshDetailLevels - 1), 8);
    // Going from 32 segments to 8 must cut the cylinder's indices to under a third, while a box
    // has nothing round to save on.
    EXPECT_LT(BuildPrimitiveMesh(PrimitiveKind::Cylinder, 2).indices.size(),
              BuildPrimitiveMesh(PrimitiveKind::Cylinder, 0).indices.size() / 3);
    EXPECT_EQ(BuildPrimitiveMesh(PrimitiveKind::Box, 2).indices.size(),
              BuildPrimitiveMesh(PrimitiveKind::Box, 0).indices.size());
}

TEST(MeshDetail, TheRoundRadiusIsTheScaleAcrossTheAxis) {
    // The cylinder's radius is half the larger of 0.2 and 0.4, and its height scale of 3 must not
    // count. A sphere is round every way, so there 3 gives 1.5. The translation must not leak in,
    // and 0 stands for a shape with no round part.
    const glm::mat4 world = glm::scale(glm::translate(glm::mat4(1), {5, 0, 0}), {0.2f, 3, 0.4f});
    EXPECT_FLOAT_EQ(RoundRadius(PrimitiveKind::Cylinder, world), 0.2f);
    EXPECT_FLOAT_EQ(RoundRadius(PrimitiveKind::Capsule, world), 0.2f);
    EXPECT_FLOAT_EQ(RoundRadius(PrimitiveKind::Sphere, world), 1.5f);
    EXPECT_EQ(RoundRadius(PrimitiveKind::Box, world), 0.0f);
}

TEST(PrimitiveMeshShape, PlaneFacesUpAndWedgeRisesTowardsPlusZ) {
    for (const Vertex& v : BuildPrimitiveMesh(PrimitiveKind::Plane).vertices) {
        EXPECT_EQ(v.normal, glm::vec3(0, 1, 0));
    }
    // Starts below every vertex, so a side without vertices leaves -1 and fails.
    float frontTop = -1, backTop = -1;
    for (const Vertex& v : BuildPrimitiveMesh(PrimitiveKind::Wedge).vertices) {
        if (v.position.z < 0) frontTop = std::max(frontTop, v.position.y);
        if (v.position.z > 0) backTop = std::max(backTop, v.position.y);
    }
    EXPECT_FLOAT_EQ(frontTop, -0.5f);
    EXPECT_FLOAT_EQ(backTop, 0.5f);
}

}  // namespace
}  // namespace gw
