#include "platform/render/camera_view.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace gw {

namespace {

float Sign(float value) {
    return value > 0 ? 1.0f : (value < 0 ? -1.0f : 0.0f);
}

}  // namespace

glm::vec3 CameraView::Position() const {
    return glm::vec3(glm::inverse(view)[3]);
}

glm::vec3 CameraView::Forward() const {
    return glm::normalize(glm::vec3(glm::inverse(view) * glm::vec4(0, 0, -1, 0)));
}

bool InCullingMask(std::uint32_t mask, int layer) {
    return layer >= 0 && layer < 32 && ((mask >> layer) & 1u) != 0;
}

glm::mat4 ViewFromPose(glm::vec3 position, glm::quat rotation) {
    glm::mat4 cameraToWorld = glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(rotation);
    return glm::scale(glm::mat4(1.0f), glm::vec3(1, 1, -1)) * glm::inverse(cameraToWorld);
}

glm::mat4 PerspectiveProjection(float fovYDegrees, float aspect, float nearClip, float farClip) {
    return glm::perspective(glm::radians(fovYDegrees), aspect, nearClip, farClip);
}

glm::mat4 OrthographicProjection(float halfHeight, float aspect, float nearClip, float farClip) {
    float halfWidth = halfHeight * aspect;
    return glm::ortho(-halfWidth, halfWidth, -halfHeight, halfHeight, nearClip, farClip);
}

glm::mat4 ObliqueProjection(const glm::mat4& projection, glm::vec4 plane) {
    // The camera (the origin) on the kept side would turn the frustum inside out.
    if (!(plane.w < 0) || glm::length(glm::vec3(plane)) < 1e-6f) return projection;
    // The frustum corner farthest along the plane's normal, found in clip space.
    glm::vec4 corner =
        glm::inverse(projection) * glm::vec4(Sign(plane.x), Sign(plane.y), 1.0f, 1.0f);
    float along = glm::dot(plane, corner);
    if (std::abs(along) < 1e-12f || !std::isfinite(along)) return projection;
    glm::vec4 scaled = plane * (2.0f / along);
    glm::mat4 result = projection;
    // Third row: clip z = scaled · p - w, so the near plane (z = -w) is exactly the plane.
    for (int column = 0; column < 4; ++column) {
        result[column][2] = scaled[column] - projection[column][3];
    }
    return result;
}

}  // namespace gw
