#include "cameras/mirror_reflection.h"

#include <algorithm>
#include <string>

#include <glm/geometric.hpp>

#include "platform/core/engine.h"
#include "platform/core/registry.h"
#include "platform/log/log.h"
#include "platform/render/camera_view.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/quality_level.h"
#include "platform/render/render_system.h"
#include "platform/render/skybox.h"

namespace gw {
namespace {

// The layer whose objects a mirror never shows (water and other see-through surfaces).
constexpr int kUnreflectedLayers = 1 << 4;
constexpr int kDepthBits = 16;
// The reflection is drawn for the part of the screen the mirror covers, so a texture larger
// than the screen shows nothing more; past this even a large screen gains little for the
// memory (a 2048 square is 24 MiB with its depth).
constexpr int kLargestTextureSize = 2048;
constexpr int kSmallestTextureSize = 16;

// Clears the guard on every way out of a reflection draw.
struct InsideRendering {
    explicit InsideRendering(bool& flag) : flag_(flag) { flag_ = true; }
    ~InsideRendering() { flag_ = false; }
    InsideRendering(const InsideRendering&) = delete;
    InsideRendering& operator=(const InsideRendering&) = delete;

  private:
    bool& flag_;
};

}  // namespace

bool MirrorReflection::s_InsideRendering = false;

void MirrorReflection::Awake() {
    renderer_ = GetComponent<MeshRenderer>();
    // Each mirror shows its own picture: two mirrors on one material asset would otherwise
    // both show whichever reflection was drawn last.
    if (renderer_ && renderer_->sharedMaterial()) renderer_->InstanceMaterial();
}

void MirrorReflection::OnWillRenderObject() {
    Camera* camera = Camera::current();
    if (!enabled() || !renderer_ || !renderer_->sharedMaterial() || !renderer_->enabled() ||
        !camera) {
        return;
    }
    // Low quality trades reflections for speed: each is a whole second view of the scene, so
    // the glass keeps only its own gloss.
    if (QualityLevel() == 0) {
        Material* material = renderer_->sharedMaterial();
        if (material->HasTexture(kReflectionTex)) material->SetTexture(kReflectionTex, nullptr);
        return;
    }
    // A mirror seen inside a reflection is not reflected again.
    if (s_InsideRendering) return;
    InsideRendering guard(s_InsideRendering);
    RenderReflection(*camera);
}

void MirrorReflection::RenderReflection(Camera& camera) {
    // The reflection is drawn for the part of the screen the mirror covers, so a mirror a
    // few dozen pixels across gets the whole texture's detail and the view's culling narrows
    // to what shows in it.
    const MeshBounds& bounds = PrimitiveBounds(renderer_->mesh);
    const ScreenRect rect =
        CoveredRect(camera.projectionMatrix() * camera.worldToCameraMatrix(),
                    renderer_->transform().localToWorldMatrix(), bounds.min, bounds.max);
    if (rect.z <= 0 || rect.w <= 0) return;
    Camera* reflection = nullptr;
    CreateMirrorObjects(camera, reflection);
    const glm::vec3 pos = transform().position();
    const glm::vec3 normal = glm::normalize(transform().up());

    const int oldPixelLightCount = PixelLightCount();
    if (m_DisablePixelLights) SetPixelLightCount(0);
    UpdateCameraModes(camera, reflection);

    const float d = -glm::dot(normal, pos) - m_ClipPlaneOffset;
    glm::mat4 mirror(0.0f);
    CalculateReflectionMatrix(mirror, glm::vec4(normal, d));
    const glm::vec3 oldPosition = camera.transform().position();
    const glm::vec3 newPosition = glm::vec3(mirror * glm::vec4(oldPosition, 1.0f));
    reflection->SetWorldToCameraMatrix(camera.worldToCameraMatrix() * mirror);
    // Nothing between the reflected eye and the mirror's plane may show.
    const glm::vec4 clipPlane = CameraSpacePlane(*reflection, pos, normal, 1.0f);
    reflection->SetProjectionMatrix(CropProjection(camera.CalculateObliqueMatrix(clipPlane), rect));
    reflection->cullingMask = m_ReflectLayers & ~kUnreflectedLayers;
    reflection->targetTexture = m_ReflectionTexture;
    // The mirror turns the winding of every face over.
    reflection->invertCulling = true;
    const glm::vec3 angles = camera.transform().eulerAngles();
    reflection->transform().SetPositionAndRotation(newPosition,
                                                   QuaternionFromEuler({0, angles.y, angles.z}));
    reflection->Render();
    reflection->transform().SetPosition(oldPosition);
    reflection->invertCulling = false;

    // One material per renderer here; a material that does not declare the texture is left.
    if (Material* material = renderer_->sharedMaterial(); material->HasTexture(kReflectionTex)) {
        material->SetTexture(kReflectionTex, m_ReflectionTexture);
        material->reflectionRect = rect;
    }
    if (m_DisablePixelLights) SetPixelLightCount(oldPixelLightCount);
}

int MirrorReflection::TextureSizeToUse() const {
    int largest = kLargestTextureSize;
    if (const RenderSystem* render = engine().system<RenderSystem>()) {
        const glm::ivec2 screen = render->screenSize();
        largest = std::min(largest, std::max(screen.x, screen.y));
    }
    if (const int driver = RenderTexture::LargestSize(); driver > 0) {
        largest = std::min(largest, driver);
    }
    return std::clamp(m_TextureSize, kSmallestTextureSize, std::max(largest, kSmallestTextureSize));
}

void MirrorReflection::CreateMirrorObjects(Camera& currentCamera, Camera*& reflectionCamera) {
    const int size = TextureSizeToUse();
    if (!m_ReflectionTexture || m_OldReflectionTextureSize != size) {
        if (m_TextureSize < kSmallestTextureSize || m_TextureSize > kLargestTextureSize) {
            Log::Warning("MirrorReflection on " + gameObject().name + ": m_TextureSize " +
                         std::to_string(m_TextureSize) + " is out of range; using " +
                         std::to_string(size));
        }
        // Materials still showing the old picture let it go once they receive the new one.
        m_ReflectionTexture = std::make_shared<RenderTexture>(size, size, kDepthBits);
        m_ReflectionTexture->name =
            "__MirrorReflection" + std::to_string(gameObject().instanceId());
        m_OldReflectionTextureSize = size;
    }

    auto found = std::find_if(
        m_ReflectionCameras.begin(), m_ReflectionCameras.end(),
        [&](const ReflectionCamera& entry) { return entry.source.get() == &currentCamera; });
    if (found != m_ReflectionCameras.end() && found->reflection) {
        reflectionCamera = found->reflection.get();
        return;
    }

    GameObject& object =
        engine().CreateObject("Mirror Refl Camera id" + std::to_string(gameObject().instanceId()) +
                              " for " + std::to_string(currentCamera.gameObject().instanceId()));
    Camera* made = object.AddComponent<Camera>();
    made->SetEnabled(false);  // draws only when the mirror asks
    object.AddComponent<Skybox>();
    object.transform().SetPositionAndRotation(transform().position(), transform().rotation());
    if (found != m_ReflectionCameras.end())
        found->reflection = made;
    else
        m_ReflectionCameras.push_back({&currentCamera, made});
    reflectionCamera = made;
}

void MirrorReflection::UpdateCameraModes(const Camera& src, Camera* dest) {
    if (!dest) return;
    dest->clearFlags = src.clearFlags;
    dest->backgroundColor = src.backgroundColor;
    if (src.clearFlags == CameraClearFlags::Skybox) {
        const Skybox* sky = src.GetComponent<Skybox>();
        Skybox* destSky = dest->GetComponent<Skybox>();
        if (destSky) {
            const bool ownSky = sky && sky->material;
            destSky->SetEnabled(ownSky);
            if (ownSky) destSky->material = sky->material;
        }
    }
    dest->farClipPlane = src.farClipPlane;
    dest->nearClipPlane = src.nearClipPlane;
    dest->orthographic = src.orthographic;
    dest->fieldOfView = src.fieldOfView;
    dest->SetAspect(src.aspect());
    dest->orthographicSize = src.orthographicSize;
}

void MirrorReflection::CalculateReflectionMatrix(glm::mat4& reflectionMat, glm::vec4 plane) {
    const float a = plane.x, b = plane.y, c = plane.z, d = plane.w;
    // glm indexes [column][row].
    reflectionMat[0] = {1 - 2 * a * a, -2 * a * b, -2 * a * c, 0};
    reflectionMat[1] = {-2 * a * b, 1 - 2 * b * b, -2 * b * c, 0};
    reflectionMat[2] = {-2 * a * c, -2 * b * c, 1 - 2 * c * c, 0};
    reflectionMat[3] = {-2 * a * d, -2 * b * d, -2 * c * d, 1};
}

glm::vec4 MirrorReflection::CameraSpacePlane(const Camera& cam, glm::vec3 pos, glm::vec3 normal,
                                             float sideSign) const {
    const glm::vec3 offsetPos = pos + normal * m_ClipPlaneOffset;
    const glm::mat4 view = cam.worldToCameraMatrix();
    const glm::vec3 cpos = glm::vec3(view * glm::vec4(offsetPos, 1.0f));
    const glm::vec3 cnormal = glm::normalize(glm::vec3(view * glm::vec4(normal, 0.0f))) * sideSign;
    return {cnormal, -glm::dot(cpos, cnormal)};
}

float MirrorReflection::sgn(float a) {
    if (a > 0) return 1;
    if (a < 0) return -1;
    return 0;
}

void MirrorReflection::OnDisable() {
    m_ReflectionTexture.reset();
    for (const ReflectionCamera& entry : m_ReflectionCameras) {
        if (entry.reflection) engine().Destroy(&entry.reflection->gameObject());
    }
    m_ReflectionCameras.clear();
}

GW_REGISTER_COMPONENT(MirrorReflection) {
    t.field("m_DisablePixelLights", &MirrorReflection::m_DisablePixelLights)
        .field("m_TextureSize", &MirrorReflection::m_TextureSize)
        .field("m_ClipPlaneOffset", &MirrorReflection::m_ClipPlaneOffset)
        .field("m_ReflectLayers", &MirrorReflection::m_ReflectLayers);
}

}  // namespace gw
