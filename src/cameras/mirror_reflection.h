#pragma once
// Turns a flat rendered object into a mirror. Each time a camera is about to draw the
// object, the scene is drawn once more, seen from that camera mirrored in the object's
// plane (through its position, across its local up axis), into a square render texture
// that the object's material receives under "_ReflectionTex" and samples at each pixel's
// place on the screen. While any mirror draws its reflection no mirror starts another, so
// mirrors facing each other show each other's last picture instead of nesting.

#include <memory>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/core/component.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_texture.h"

namespace gw {

class MirrorReflection : public Component {
  public:
    // One hidden camera per camera that has seen the mirror.
    struct ReflectionCamera {
        Handle<Camera> source;
        Handle<Camera> reflection;
    };

    bool m_DisablePixelLights = true;  // the reflection lights the sun per vertex only
    // Asked for; the texture is made at least 16 and at most the screen's larger side, 2048
    // or the driver's limit (m_OldReflectionTextureSize holds the size made).
    int m_TextureSize = 256;
    float m_ClipPlaneOffset = 0.07f;  // along the normal, so the mirror's own surface is clipped
    int m_ReflectLayers = -1;         // layer 4 is never reflected
    std::vector<ReflectionCamera> m_ReflectionCameras;
    std::shared_ptr<RenderTexture> m_ReflectionTexture;
    int m_OldReflectionTextureSize = 0;
    static bool s_InsideRendering;

    void CreateMirrorObjects(Camera& currentCamera, Camera*& reflectionCamera);
    static void UpdateCameraModes(const Camera& src, Camera* dest);
    static void CalculateReflectionMatrix(glm::mat4& reflectionMat, glm::vec4 plane);
    glm::vec4 CameraSpacePlane(const Camera& cam, glm::vec3 pos, glm::vec3 normal,
                               float sideSign) const;
    static float sgn(float a);

    void Awake() override;
    void OnWillRenderObject() override;
    void OnDisable() override;

  private:
    int TextureSizeToUse() const;
    void RenderReflection(Camera& camera);
    Handle<MeshRenderer> renderer_;
};

}  // namespace gw
