#pragma once
// A view into the scene: a perspective (or orthographic) projection from its object's pose,
// looking along the object's +Z, drawn to the screen or into a render texture. Cameras with
// target textures draw first, then the screen's, each group in order of `depth` (higher
// draws later, on top). Image effects and a sky of its own are components beside it
// (SunShaftsEffect, BloomEffect, Skybox).
//
// The view and projection follow the fields unless set by hand (a mirror's reflected view
// and oblique projection); the Reset calls go back to following them.

#include <memory>
#include <optional>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/core/color.h"
#include "platform/core/component.h"
#include "platform/render/camera_view.h"
#include "platform/render/render_assets.h"

namespace gw {

enum class CameraClearFlags { Skybox, SolidColor, Depth };

template <>
struct EnumTable<CameraClearFlags> {
    static constexpr std::array entries{std::pair{"Skybox", CameraClearFlags::Skybox},
                                        std::pair{"SolidColor", CameraClearFlags::SolidColor},
                                        std::pair{"Depth", CameraClearFlags::Depth}};
};

class Camera : public Component {
  public:
    float fieldOfView = 60;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    bool orthographic = false;
    float orthographicSize = 5;  // half the view's height, metres
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor;  // SolidColor's colour, as a colour picker writes it
    int cullingMask = -1;   // bit n: draws layer n
    float depth = 0;
    bool invertCulling = false;                    // for views that mirror the world (reflections)
    std::shared_ptr<RenderTexture> targetTexture;  // null: the screen

    Camera();

    // The enabled camera on the first active object tagged "MainCamera"; null if none.
    static Camera* main();
    // The camera drawing right now (inside OnWillRenderObject); null outside a draw.
    static Camera* current();

    // World to camera space, camera space looking down -Z (GL's convention).
    glm::mat4 worldToCameraMatrix() const;
    void SetWorldToCameraMatrix(const glm::mat4& view);
    void ResetWorldToCameraMatrix();
    glm::mat4 projectionMatrix() const;
    void SetProjectionMatrix(const glm::mat4& projection);
    void ResetProjectionMatrix();
    // The projection with its near plane replaced by a camera-space plane (a, b, c, d):
    // points with a·x + b·y + c·z + d < 0 are not drawn.
    glm::mat4 CalculateObliqueMatrix(glm::vec4 clipPlaneCameraSpace) const;
    // Width over height: of the target texture, or of the screen; unless set by hand.
    float aspect() const;
    void SetAspect(float aspect);
    void ResetAspect();
    // Pixels of what the camera draws into.
    glm::ivec2 pixelSize() const;

    // Everything the renderer needs of this camera and the components beside it.
    CameraView BuildView() const;
    // Draws this camera now, enabled or not (a reflection camera draws only when asked).
    void Render();

    void Awake() override;
    void OnDestroy() override;

  private:
    std::optional<glm::mat4> view_;
    std::optional<glm::mat4> projection_;
    std::optional<float> aspect_;
};

}  // namespace gw
