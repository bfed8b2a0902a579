#include "platform/render/mesh.h"

#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

namespace gw {
namespace {

TEST(PrimitiveKindNames, KnownNamesMapToKindsAndBack) {
    for (int i = 0; i < kPrimitiveKindCount; ++i) {
        auto kind = static_cast<PrimitiveKind>(i);
        std::optional<PrimitiveKind> found = PrimitiveKindFromName(PrimitiveKindName(kind));
        ASSERT_TRUE(found.has_value()) << PrimitiveKindName(kind);
        EXPECT_EQ(*found, kind);
    }
    EXPECT_EQ(PrimitiveKindFromName("wedge"), PrimitiveKind::Wedge);
}

TEST(PrimitiveKindNames, UnknownNamesGiveNoKind) {
    for (const char* name : {"", "Box", "cube", "box ", "quad", "sphere2"}) {
        EXPECT_FALSE(PrimitiveKindFromName(name).has_value()) << '"' << name << '"';
    }
}

struct Expected {
    PrimitiveKind kind;
    glm::vec3 boundsMin;
    glm::vec3 boundsMax;
    float volume;  // enclosed volume; 0 for the open plane
    float tolerance;
};

class PrimitiveMesh : public testing::TestWithParam<Expected> {};

TEST_P(PrimitiveMesh, IsWellFormed) {
    const Expected& expected = GetParam();
    MeshData mesh = BuildPrimitiveMesh(expected.kind);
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

// Every triangle has area and faces the way its vertex normals point; for a closed solid
// the signed volume then comes out positive and right, which fails on any gap or flipped face.
TEST_P(PrimitiveMesh, TrianglesFaceOutwardAndEncloseTheVolume) {
    const Expected& expected = GetParam();
    MeshData mesh = BuildPrimitiveMesh(expected.kind);
    double volume = 0;
    for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
        const Vertex& a = mesh.vertices[mesh.indices[i]];
        const Vertex& b = mesh.vertices[mesh.indices[i + 1]];
        const Vertex& c = mesh.vertices[mesh.indices[i + 2]];
        glm::vec3 face = glm::cross(b.position - a.position, c.position - a.position);
        ASSERT_GT(glm::length(face), 1e-7f) << "degenerate triangle " << i / 3;
        EXPECT_GT(glm::dot(face, a.normal + b.normal + c.normal), 0) << "triangle " << i / 3;
        volume += glm::dot(a.position, glm::cross(b.position, c.position)) / 6.0;
    }
    EXPECT_NEAR(volume, expected.volume, expected.tolerance);
}

constexpr float kRoundTolerance = 0.02f;  // 32 segments fall a little short of a true circle

INSTANTIATE_TEST_SUITE_P(
    AllKinds, PrimitiveMesh,
    testing::Values(Expected{PrimitiveKind::Box, glm::vec3(-0.5f), glm::vec3(0.5f), 1.0f, 1e-5f},
                    Expected{PrimitiveKind::Wedge, glm::vec3(-0.5f), glm::vec3(0.5f), 0.5f, 1e-5f},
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
        return std::string(PrimitiveKindName(info.param.kind));
    });

TEST(PrimitiveMeshShape, RoundSurfacesLieOnTheirRadius) {
    for (const Vertex& v : BuildPrimitiveMesh(PrimitiveKind::Sphere).vertices) {
        EXPECT_NEAR(glm::length(v.position), 0.5f, 1e-5f);
        EXPECT_NEAR(glm::dot(v.normal, glm::normalize(v.position)), 1.0f, 1e-4f);
    }
    // Capsule: every point is 0.5 from the segment between the two half-sphere centres.
    for (const Vertex& v : BuildPrimitiveMesh(PrimitiveKind::Capsule).vertices) {
        glm::vec3 axis{0, std::clamp(v.position.y, -0.5f, 0.5f), 0};
        EXPECT_NEAR(glm::length(v.position - axis), 0.5f, 1e-5f);
    }
}

TEST(PrimitiveMeshShape, PlaneFacesUpAndWedgeRisesTowardsPlusZ) {
    for (const Vertex& v : BuildPrimitiveMesh(PrimitiveKind::Plane).vertices) {
        EXPECT_EQ(v.normal, glm::vec3(0, 1, 0));
    }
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
