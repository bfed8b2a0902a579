/*
 * Culls objects by testing a sphere around each one against the six planes of a view-projection
 * matrix, trading some precision for a cheap test.
 */
#include "platform/render/frustum.h"

#include <algorithm>

#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

namespace gw {

BoundingSphere WorldBounds(const glm::mat4& world, glm::vec3 localMin, glm::vec3 localMax) {
    glm::vec3 centre = (localMin + localMax) * 0.5f;
    float localRadius = glm::length(localMax - localMin) * 0.5f;
    // The largest axis scale keeps the sphere around an unevenly scaled box, provided the axes
    // stay perpendicular. A unit box scaled by (1, 4, 1) gets radius 0.866 x 4, about 3.46.
    float scale = std::max({glm::length(glm::vec3(world[0])), glm::length(glm::vec3(world[1])),
                            glm::length(glm::vec3(world[2]))});
    return {glm::vec3(world * glm::vec4(centre, 1.0f)), localRadius * scale};
}

Frustum::Frustum(const glm::mat4& m) {
    // Each clip-space bound -w <= x, y, z <= w is a plane in world space (Gribb & Hartmann).
    glm::mat4 rows = glm::transpose(m);
    for (int axis = 0; axis < 3; ++axis) {
        // Inside means w + x >= 0 and w - x >= 0, so the normals point inwards.
        planes_[axis * 2] = rows[3] + rows[axis];
        planes_[axis * 2 + 1] = rows[3] - rows[axis];
    }
    // Unit normals turn the plane equation into a distance in world units, comparable with a
    // radius.
    for (glm::vec4& plane : planes_) plane /= glm::length(glm::vec3(plane));
}

bool Frustum::Intersects(const BoundingSphere& sphere) const {
    for (const glm::vec4& plane : planes_) {
        // Rejects only a sphere wholly behind one plane; one just outside a corner may still pass,
        // which costs a needless draw but hides nothing.
        if (glm::dot(glm::vec3(plane), sphere.centre) + plane.w < -sphere.radius) return false;
    }
    return true;
}

}  // namespace gw
