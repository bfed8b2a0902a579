#include "platform/render/mesh_detail.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

namespace gw {

int MeshDetailFor(float roundRadiusPixels) {
    // A circle of radius r drawn with n segments falls short of it by r (1 - cos(pi / n)).
    constexpr float kMostOff = 0.5f;  // pixels
    int detail = 0;
    while (detail + 1 < kMeshDetailLevels &&
           roundRadiusPixels * (1.0f - std::cos(glm::pi<float>() / RoundSegments(detail + 1))) <=
               kMostOff) {
        ++detail;
    }
    return detail;
}

float RoundRadius(PrimitiveKind kind, const glm::mat4& world) {
    if (!IsRound(kind)) return 0.0f;
    // Round shapes turn about their Y axis; a sphere is round along Y as well.
    float across = std::max(glm::length(glm::vec3(world[0])), glm::length(glm::vec3(world[2])));
    if (kind == PrimitiveKind::Sphere) across = std::max(across, glm::length(glm::vec3(world[1])));
    return 0.5f * across;
}

}  // namespace gw
