#pragma once
// Primitive meshes built in code; machines and sites are assembled from them in prefabs.
// Every primitive is centred on its origin and sized so that an object's scale is its size
// in metres: box, wedge and sphere fill the unit cube, the cylinder is 1 wide and 1 tall,
// the plane is 1 x 1 on the XZ plane facing +Y, the capsule is 1 wide and 2 tall (like the
// physics capsule collider). Round shapes stand along Y. The bevelled box is the box with
// its edges and corners cut off (a share of each side, so it scales with the object) and
// normals that bend across the cut: a pressed steel panel or a cab catches light at its edges.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace gw {

enum class PrimitiveKind { Box, Cylinder, Sphere, Capsule, Plane, Wedge, BevelBox };
inline constexpr int kPrimitiveKindCount = 7;
// In the order of the enumeration; scene files name primitives this way.
inline constexpr std::array<std::pair<const char*, PrimitiveKind>, kPrimitiveKindCount>
    kPrimitiveKindNames{{{"box", PrimitiveKind::Box},
                         {"cylinder", PrimitiveKind::Cylinder},
                         {"sphere", PrimitiveKind::Sphere},
                         {"capsule", PrimitiveKind::Capsule},
                         {"plane", PrimitiveKind::Plane},
                         {"wedge", PrimitiveKind::Wedge},
                         {"bevel_box", PrimitiveKind::BevelBox}}};

// "box", "cylinder", "sphere", "capsule", "plane", "wedge", "bevel_box"; anything else gives
// no kind.
std::optional<PrimitiveKind> PrimitiveKindFromName(std::string_view name);
std::string_view PrimitiveKindName(PrimitiveKind kind);

struct Vertex {
    glm::vec3 position{0};
    glm::vec3 normal{0, 1, 0};
    glm::vec2 uv{0};
};

// Triangles wound counter-clockwise about their outward normal: (b - a) x (c - a) points
// the way the vertex normals do.
struct MeshData {
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;
    glm::vec3 boundsMin{0};
    glm::vec3 boundsMax{0};
};

// Round shapes come in kMeshDetailLevels: 0 is the finest, each next one has half the
// segments around (32, 16, 8). Flat shapes are the same at every level.
inline constexpr int kMeshDetailLevels = 3;
// How far a bevelled box's cut reaches into each side, as a share of the side.
inline constexpr float kBevelShare = 0.06f;
int RoundSegments(int detail);
bool IsRound(PrimitiveKind kind);
MeshData BuildPrimitiveMesh(PrimitiveKind kind, int detail = 0);

// The local box around a primitive (min, max), worked out once per kind.
struct MeshBounds {
    glm::vec3 min{0};
    glm::vec3 max{0};
};
const MeshBounds& PrimitiveBounds(PrimitiveKind kind);

}  // namespace gw
