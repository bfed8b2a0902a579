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

glm::mat4 CropProjection(const glm::mat4& projection, ScreenRect rect) {
    const glm::vec2 size = glm::max(glm::vec2(rect.z, rect.w), glm::vec2(1e-6f));
    const glm::vec2 scale = 1.0f / size;
    // Picture coordinates of the rect's centre, -1..1 across the whole picture.
    const glm::vec2 centre = (glm::vec2(rect.x, rect.y) + 0.5f * size) * 2.0f - 1.0f;
    glm::mat4 crop(1.0f);  // x' = scale (x - centre w), the same for y
    crop[0][0] = scale.x;
    crop[1][1] = scale.y;
    crop[3][0] = -scale.x * centre.x;
    crop[3][1] = -scale.y * centre.y;
    return crop * projection;
}

ScreenRect CoveredRect(const glm::mat4& viewProjection, const glm::mat4& world, glm::vec3 min,
                       glm::vec3 max) {
    glm::vec2 low(1.0f), high(-1.0f);
    for (int corner = 0; corner < 8; ++corner) {
        const glm::vec3 local{corner & 1 ? max.x : min.x, corner & 2 ? max.y : min.y,
                              corner & 4 ? max.z : min.z};
        const glm::vec4 clip = viewProjection * world * glm::vec4(local, 1.0f);
        if (!(clip.w > 1e-5f)) return kWholeScreen;
        const glm::vec2 ndc = glm::vec2(clip) / clip.w;
        low = glm::min(low, ndc);
        high = glm::max(high, ndc);
    }
    low = glm::clamp(low, -1.0f, 1.0f);
    high = glm::clamp(high, -1.0f, 1.0f);
    const glm::vec2 from = (low + 1.0f) * 0.5f, size = glm::max(high - low, 0.0f) * 0.5f;
    return {from, size};
}

}  // namespace gw
