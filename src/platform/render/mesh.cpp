#include "platform/render/mesh.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <utility>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

namespace gw {

namespace {

void AddTriangle(MeshData& mesh, std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    mesh.indices.insert(mesh.indices.end(), {a, b, c});
}

// A flat convex face with planar UVs read the way a viewer in front of it sees them
// (Y up on walls, +Z up on floors); the corners go round the face in either direction.
void AddFlatFace(MeshData& mesh, std::initializer_list<glm::vec3> corners, glm::vec3 normal) {
    normal = glm::normalize(normal);
    glm::vec3 hint = std::abs(normal.y) > 0.9f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    glm::vec3 vAxis = glm::normalize(hint - normal * glm::dot(hint, normal));
    glm::vec3 uAxis = glm::cross(normal, vAxis);
    glm::vec2 low{1e9f}, high{-1e9f};
    for (glm::vec3 p : corners) {
        glm::vec2 q{glm::dot(p, uAxis), glm::dot(p, vAxis)};
        low = glm::min(low, q);
        high = glm::max(high, q);
    }
    auto first = static_cast<std::uint32_t>(mesh.vertices.size());
    for (glm::vec3 p : corners) {
        glm::vec2 q{glm::dot(p, uAxis), glm::dot(p, vAxis)};
        mesh.vertices.push_back({p, normal, (q - low) / glm::max(high - low, glm::vec2(1e-6f))});
    }
    auto count = static_cast<std::uint32_t>(corners.size());
    for (std::uint32_t i = 1; i + 1 < count; ++i)
        AddTriangle(mesh, first, first + i, first + i + 1);
}

// One point of a lathe profile in the (radius, height) plane, with its normal there.
struct ProfilePoint {
    float radius;
    float y;
    glm::vec2 normal;  // (radial, vertical)
    float v;
    bool startsStrip = false;  // a hard edge: no band joins it to the previous point
};

// Turns a profile about Y. Flat rings (caps) get planar UVs; the rest wrap around.
void Lathe(MeshData& mesh, const std::vector<ProfilePoint>& profile, int segments) {
    auto base = static_cast<std::uint32_t>(mesh.vertices.size());
    auto ringStart = [&](std::size_t ring) {
        return base + static_cast<std::uint32_t>(ring * (segments + 1));
    };
    for (const ProfilePoint& p : profile) {
        bool flat = std::abs(p.normal.y) > 0.999f;
        for (int s = 0; s <= segments; ++s) {
            float u = static_cast<float>(s) / segments;
            float angle = u * glm::two_pi<float>();
            glm::vec3 around{std::cos(angle), 0, std::sin(angle)};
            glm::vec3 position = around * p.radius + glm::vec3(0, p.y, 0);
            glm::vec3 normal = glm::normalize(around * p.normal.x + glm::vec3(0, p.normal.y, 0));
            glm::vec2 uv =
                flat ? glm::vec2(position.x + 0.5f, position.z + 0.5f) : glm::vec2(u, p.v);
            mesh.vertices.push_back({position, normal, uv});
        }
    }
    for (std::size_t ring = 1; ring < profile.size(); ++ring) {
        if (profile[ring].startsStrip) continue;
        std::uint32_t below = ringStart(ring - 1), above = ringStart(ring);
        for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(segments); ++s) {
            // A ring of radius 0 closes a cap or a pole: only one triangle per segment there.
            if (profile[ring - 1].radius > 0)
                AddTriangle(mesh, below + s, below + s + 1, above + s);
            if (profile[ring].radius > 0)
                AddTriangle(mesh, below + s + 1, above + s + 1, above + s);
        }
    }
}

// A band of a sphere of radius 0.5 whose centre sits at `centreY`, from one latitude to another.
void AddSphereBand(std::vector<ProfilePoint>& profile, float centreY, float fromLat, float toLat,
                   int rings, float vFrom, float vTo) {
    for (int i = 0; i <= rings; ++i) {
        float t = static_cast<float>(i) / rings;
        float lat = fromLat + (toLat - fromLat) * t;
        float across = std::cos(lat);
        if (std::abs(across) < 1e-6f) across = 0;  // exactly closed at the poles
        glm::vec2 normal{across, std::sin(lat)};
        profile.push_back(
            {0.5f * across, centreY + 0.5f * normal.y, normal, vFrom + (vTo - vFrom) * t});
    }
}

MeshData Box() {
    MeshData mesh;
    constexpr float h = 0.5f;
    AddFlatFace(mesh, {{h, -h, -h}, {h, h, -h}, {h, h, h}, {h, -h, h}}, {1, 0, 0});
    AddFlatFace(mesh, {{-h, -h, -h}, {-h, h, -h}, {-h, h, h}, {-h, -h, h}}, {-1, 0, 0});
    AddFlatFace(mesh, {{-h, h, -h}, {h, h, -h}, {h, h, h}, {-h, h, h}}, {0, 1, 0});
    AddFlatFace(mesh, {{-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {-h, -h, h}}, {0, -1, 0});
    AddFlatFace(mesh, {{-h, -h, h}, {h, -h, h}, {h, h, h}, {-h, h, h}}, {0, 0, 1});
    AddFlatFace(mesh, {{-h, -h, -h}, {h, -h, -h}, {h, h, -h}, {-h, h, -h}}, {0, 0, -1});
    return mesh;
}

// A ramp rising towards +Z: flat bottom, upright back wall at +Z, sloped top.
MeshData Wedge() {
    MeshData mesh;
    constexpr float h = 0.5f;
    AddFlatFace(mesh, {{-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {-h, -h, h}}, {0, -1, 0});
    AddFlatFace(mesh, {{-h, -h, h}, {h, -h, h}, {h, h, h}, {-h, h, h}}, {0, 0, 1});
    AddFlatFace(mesh, {{-h, -h, -h}, {h, -h, -h}, {h, h, h}, {-h, h, h}}, {0, 1, -1});
    AddFlatFace(mesh, {{h, -h, -h}, {h, -h, h}, {h, h, h}}, {1, 0, 0});
    AddFlatFace(mesh, {{-h, -h, -h}, {-h, -h, h}, {-h, h, h}}, {-1, 0, 0});
    return mesh;
}

// Six faces inset by the bevel, joined by a strip along each edge and a triangle at each
// corner. The strips and corners reuse the faces' vertices, so their normals turn from one
// face's to the next across the cut and the edge shades as if rounded.
MeshData BevelBox() {
    MeshData mesh;
    constexpr float h = 0.5f, inset = h - kBevelShare;
    // The corner of the face on `axis` (on the side signs[axis]) nearest the box corner `signs`.
    auto onFace = [](int axis, glm::vec3 signs) {
        glm::vec3 p = signs * inset;
        p[axis] = signs[axis] * h;
        return p;
    };
    for (int axis = 0; axis < 3; ++axis) {
        for (float side : {-1.0f, 1.0f}) {
            const int u = (axis + 1) % 3, v = (axis + 2) % 3;
            auto corner = [&](float su, float sv) {
                glm::vec3 signs{0};
                signs[axis] = side;
                signs[u] = su;
                signs[v] = sv;
                return onFace(axis, signs);
            };
            glm::vec3 normal{0};
            normal[axis] = side;
            AddFlatFace(mesh, {corner(-1, -1), corner(1, -1), corner(1, 1), corner(-1, 1)}, normal);
        }
    }
    auto at = [&mesh](glm::vec3 p) {
        auto found = std::find_if(mesh.vertices.begin(), mesh.vertices.end(),
                                  [p](const Vertex& v) { return v.position == p; });
        return static_cast<std::uint32_t>(found - mesh.vertices.begin());
    };
    for (int a = 0; a < 3; ++a) {
        const int c = (a + 1) % 3, d = (a + 2) % 3;
        for (float sa : {-1.0f, 1.0f}) {
            for (float sc : {-1.0f, 1.0f}) {
                glm::vec3 low{0}, high{0};
                low[a] = high[a] = sa;
                low[c] = high[c] = sc;
                low[d] = -1;
                high[d] = 1;
                const std::uint32_t aLow = at(onFace(a, low)), aHigh = at(onFace(a, high));
                const std::uint32_t cLow = at(onFace(c, low)), cHigh = at(onFace(c, high));
                AddTriangle(mesh, aLow, aHigh, cHigh);
                AddTriangle(mesh, aLow, cHigh, cLow);
            }
        }
    }
    for (float sx : {-1.0f, 1.0f}) {
        for (float sy : {-1.0f, 1.0f}) {
            for (float sz : {-1.0f, 1.0f}) {
                const glm::vec3 signs{sx, sy, sz};
                AddTriangle(mesh, at(onFace(0, signs)), at(onFace(1, signs)), at(onFace(2, signs)));
            }
        }
    }
    return mesh;
}

MeshData Plane() {
    MeshData mesh;
    constexpr float h = 0.5f;
    AddFlatFace(mesh, {{-h, 0, -h}, {h, 0, -h}, {h, 0, h}, {-h, 0, h}}, {0, 1, 0});
    return mesh;
}

MeshData Cylinder(int segments) {
    MeshData mesh;
    Lathe(mesh,
          {{0, -0.5f, {0, -1}, 0},
           {0.5f, -0.5f, {0, -1}, 0},
           {0.5f, -0.5f, {1, 0}, 0, true},
           {0.5f, 0.5f, {1, 0}, 1},
           {0.5f, 0.5f, {0, 1}, 1, true},
           {0, 0.5f, {0, 1}, 1}},
          segments);
    return mesh;
}

// Rings from pole to pole: half the segments, so the outline is as fine both ways.
MeshData Sphere(int segments) {
    MeshData mesh;
    std::vector<ProfilePoint> profile;
    AddSphereBand(profile, 0, -glm::half_pi<float>(), glm::half_pi<float>(), segments / 2, 0, 1);
    Lathe(mesh, profile, segments);
    return mesh;
}

// Two half spheres joined by the straight band between their rims.
MeshData Capsule(int segments) {
    MeshData mesh;
    std::vector<ProfilePoint> profile;
    // v follows the length along the surface: a quarter circle, the straight band, a quarter
    // circle.
    float arc = glm::half_pi<float>() * 0.5f, straight = 1.0f, total = 2 * arc + straight;
    AddSphereBand(profile, -0.5f, -glm::half_pi<float>(), 0, segments / 4, 0, arc / total);
    AddSphereBand(profile, 0.5f, 0, glm::half_pi<float>(), segments / 4, (arc + straight) / total,
                  1);
    Lathe(mesh, profile, segments);
    return mesh;
}

void ComputeBounds(MeshData& mesh) {
    mesh.boundsMin = glm::vec3(1e9f);
    mesh.boundsMax = glm::vec3(-1e9f);
    for (const Vertex& v : mesh.vertices) {
        mesh.boundsMin = glm::min(mesh.boundsMin, v.position);
        mesh.boundsMax = glm::max(mesh.boundsMax, v.position);
    }
}

// The one place that fixes winding: each triangle turns to face the way its normals point.
void FaceOutward(MeshData& mesh) {
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const Vertex& a = mesh.vertices[mesh.indices[i]];
        const Vertex& b = mesh.vertices[mesh.indices[i + 1]];
        const Vertex& c = mesh.vertices[mesh.indices[i + 2]];
        glm::vec3 face = glm::cross(b.position - a.position, c.position - a.position);
        if (glm::dot(face, a.normal + b.normal + c.normal) < 0) {
            std::swap(mesh.indices[i + 1], mesh.indices[i + 2]);
        }
    }
}

}  // namespace

int RoundSegments(int detail) {
    constexpr int kFinest = 32;
    return kFinest >> std::clamp(detail, 0, kMeshDetailLevels - 1);
}

bool IsRound(PrimitiveKind kind) {
    return kind == PrimitiveKind::Cylinder || kind == PrimitiveKind::Sphere ||
           kind == PrimitiveKind::Capsule;
}

std::optional<PrimitiveKind> PrimitiveKindFromName(std::string_view name) {
    for (const auto& [kindName, kind] : kPrimitiveKindNames) {
        if (kindName == name) return kind;
    }
    return std::nullopt;
}

std::string_view PrimitiveKindName(PrimitiveKind kind) {
    return kPrimitiveKindNames[static_cast<int>(kind)].first;
}

MeshData BuildPrimitiveMesh(PrimitiveKind kind, int detail) {
    const int segments = RoundSegments(detail);
    MeshData mesh;
    switch (kind) {
        case PrimitiveKind::Box:
            mesh = Box();
            break;
        case PrimitiveKind::Cylinder:
            mesh = Cylinder(segments);
            break;
        case PrimitiveKind::Sphere:
            mesh = Sphere(segments);
            break;
        case PrimitiveKind::Capsule:
            mesh = Capsule(segments);
            break;
        case PrimitiveKind::Plane:
            mesh = Plane();
            break;
        case PrimitiveKind::Wedge:
            mesh = Wedge();
            break;
        case PrimitiveKind::BevelBox:
            mesh = BevelBox();
            break;
    }
    FaceOutward(mesh);
    ComputeBounds(mesh);
    return mesh;
}

const MeshBounds& PrimitiveBounds(PrimitiveKind kind) {
    static const std::array<MeshBounds, kPrimitiveKindCount> bounds = [] {
        std::array<MeshBounds, kPrimitiveKindCount> all;
        for (int i = 0; i < kPrimitiveKindCount; ++i) {
            MeshData mesh = BuildPrimitiveMesh(static_cast<PrimitiveKind>(i));
            all[i] = {mesh.boundsMin, mesh.boundsMax};
        }
        return all;
    }();
    return bounds[static_cast<int>(kind)];
}

}  // namespace gw
