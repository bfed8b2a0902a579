/*
 * Turns a camera's fields, hand-set overrides and neighbouring components into the CameraView that
 * the renderer draws from. BuildView gathers it: the view matrix comes from the object's pose, the
 * projection from the lens fields and the aspect, and the aspect from the size of the target, each
 * giving way to an override while one is set. The matrices are worked out afresh on each call, so
 * a changed field shows in the next view built. Awake adds the camera to the RenderSystem and
 * OnDestroy takes it out again.
 */
#include "platform/render/camera.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/registry.h"
#include "platform/render/authored_color.h"
#include "platform/render/bloom_effect.h"
#include "platform/render/render_system.h"
#include "platform/render/skybox.h"
#include "platform/render/sun_shafts_effect.h"

namespace gw {

namespace {

ClearMode ToClearMode(CameraClearFlags flags) {
    switch (flags) {
        case CameraClearFlags::SolidColor:
            return ClearMode::SolidColor;
        case CameraClearFlags::Depth:
            return ClearMode::DepthOnly;
        case CameraClearFlags::Skybox:
            break;
    }
    // Skybox breaks out of the switch to here, so a value outside the enum also clears to the sky.
    return ClearMode::Sky;
}

}  // namespace

// The view's default background is linear but this field holds an authored colour, so it is
// encoded here and BuildView decodes it again.
Camera::Camera() : backgroundColor(AuthoredColor(CameraView{}.background)) {}

Camera* Camera::main() {
    Engine* engine = Engine::CurrentOrNull();
    if (!engine) return nullptr;
    for (GameObject* object : engine->FindGameObjectsWithTag("MainCamera")) {
        for (Camera* camera : object->GetComponents<Camera>()) {
            // A disabled camera does not end the search; later cameras and later tagged objects
            // still get their turn.
            if (camera->enabled()) return camera;
        }
    }
    return nullptr;
}

Camera* Camera::current() {
    Engine* engine = Engine::CurrentOrNull();
    RenderSystem* service = engine ? engine->system<RenderSystem>() : nullptr;
    return service ? service->currentCamera() : nullptr;
}

glm::mat4 Camera::worldToCameraMatrix() const {
    if (view_) return *view_;
    return ViewFromPose(transform().position(), transform().rotation());
}

void Camera::SetWorldToCameraMatrix(const glm::mat4& view) {
    view_ = view;
}

void Camera::ResetWorldToCameraMatrix() {
    view_.reset();
}

glm::mat4 Camera::projectionMatrix() const {
    if (projection_) return *projection_;
    // A far plane at or before the near one would divide by zero.
    float nearClip = std::max(nearClipPlane, 1e-4f);
    // Near 0.3 with far 0.1 gives a far plane of 0.3003, just beyond the near one.
    float farClip = std::max(farClipPlane, nearClip * 1.001f);
    if (orthographic) return OrthographicProjection(orthographicSize, aspect(), nearClip, farClip);
    // The clamp keeps the angle off 0 and 180 degrees, where the tangent of its half is zero or
    // unbounded.
    return PerspectiveProjection(std::clamp(fieldOfView, 1e-3f, 179.0f), aspect(), nearClip,
                                 farClip);
}

void Camera::SetProjectionMatrix(const glm::mat4& projection) {
    projection_ = projection;
}

void Camera::ResetProjectionMatrix() {
    projection_.reset();
}

glm::mat4 Camera::CalculateObliqueMatrix(glm::vec4 clipPlaneCameraSpace) const {
    // Builds on the projection in force, override included. Once an oblique matrix has been set by
    // hand, call ResetProjectionMatrix before calculating the next, or the new plane is applied on
    // top of the old one.
    return ObliqueProjection(projectionMatrix(), clipPlaneCameraSpace);
}

float Camera::aspect() const {
    if (aspect_) return *aspect_;
    glm::ivec2 size = pixelSize();
    // A 1920 x 1080 target gives about 1.78; a height of zero gives 1 instead of a division by
    // zero.
    return size.y > 0 ? static_cast<float>(size.x) / static_cast<float>(size.y) : 1.0f;
}

void Camera::SetAspect(float aspect) {
    // Zero, negative and NaN values are ignored, leaving any earlier override in place.
    if (aspect > 0) aspect_ = aspect;
}

void Camera::ResetAspect() {
    aspect_.reset();
}

glm::ivec2 Camera::pixelSize() const {
    if (targetTexture) return targetTexture->size();
    RenderSystem* service = engine().system<RenderSystem>();
    return service ? service->screenSize() : kDefaultScreenSize;
}

CameraView Camera::BuildView() const {
    CameraView view;
    view.view = worldToCameraMatrix();
    view.projection = projectionMatrix();
    view.clearMode = ToClearMode(clearFlags);
    view.background = LinearColor(backgroundColor);
    // The default of -1 converts to all 32 bits set, so every layer is drawn.
    view.cullingMask = static_cast<std::uint32_t>(cullingMask);
    view.invertCulling = invertCulling;
    // A neighbour that is absent or disabled leaves the CameraView's own default in place.
    if (auto* skybox = GetComponent<Skybox>(); skybox && skybox->enabled())
        view.sky = skybox->sky();
    if (auto* shafts = GetComponent<SunShaftsEffect>(); shafts && shafts->enabled()) {
        view.sunShafts = shafts->settings();
    }
    if (auto* bloom = GetComponent<BloomEffect>(); bloom && bloom->enabled()) {
        view.bloom = bloom->settings();
    }
    return view;
}

void Camera::Render() {
    if (RenderSystem* service = engine().system<RenderSystem>()) service->RenderCamera(*this);
}

void Camera::Awake() {
    if (auto* service = engine().system<RenderSystem>()) service->Add(*this);
}

void Camera::OnDestroy() {
    if (auto* service = engine().system<RenderSystem>()) service->Remove(*this);
}

GW_REGISTER_COMPONENT(Camera) {
    t.field("fieldOfView", &Camera::fieldOfView)
        .field("nearClipPlane", &Camera::nearClipPlane)
        .field("farClipPlane", &Camera::farClipPlane)
        .field("orthographic", &Camera::orthographic)
        .field("orthographicSize", &Camera::orthographicSize)
        .field("clearFlags", &Camera::clearFlags)
        .field("backgroundColor", &Camera::backgroundColor)
        .field("cullingMask", &Camera::cullingMask)
        .field("depth", &Camera::depth)
        .field("invertCulling", &Camera::invertCulling)
        .field("targetTexture", &Camera::targetTexture);
    t.op("Render", &Camera::Render);
}

}  // namespace gw
