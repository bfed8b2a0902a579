#pragma once
// What one camera draws: its matrices, how it clears, which layers it sees and its image
// effects. The camera component fills one of these each frame; nothing here needs GL.
//
// Conventions: the world is Y up and a camera looks along its own +Z (X to its right).
// `view` is the world-to-camera matrix in GL form (the camera looks down -Z of camera
// space), which ViewFromPose builds from a pose; it mirrors handedness, and the renderer
// takes that into account when it picks front faces. A view that mirrors once more (a
// reflection, view x reflection matrix) must set invertCulling.

#include <cstdint>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace gw {

struct SkyMaterial;

enum class ClearMode {
    Sky,         // the sky material behind everything
    SolidColor,  // the background colour
    DepthOnly,   // keeps the picture already in the target; draws on top (overlay cameras)
};

// Light shafts radiating from the sun where it shines past objects.
struct SunShaftSettings {
    bool enabled = false;
    float intensity = 0.3f;
    float length = 0.75f;  // how far the rays reach towards the screen edge, 0..1
};

// A soft glow around the brightest parts of the picture (sun, highlights, lamps).
struct BloomSettings {
    bool enabled = false;
    float threshold = 1.2f;  // linear brightness above which a pixel glows
    float intensity = 0.25f;
};

struct CameraView {
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    ClearMode clearMode = ClearMode::Sky;
    glm::vec4 background{0.19f, 0.3f, 0.47f, 1.0f};  // linear; used by SolidColor
    std::uint32_t cullingMask = 0xffffffffu;         // bit n: draw items of layer n
    bool invertCulling = false;
    const SkyMaterial* sky = nullptr;  // this camera's own sky; null uses the lighting's
    SunShaftSettings sunShafts;
    BloomSettings bloom;

    glm::vec3 Position() const;
    glm::vec3 Forward() const;  // the world direction the camera looks along
};

bool InCullingMask(std::uint32_t mask, int layer);

// The view matrix of a camera at `position` turned by `rotation` (looking along its +Z).
glm::mat4 ViewFromPose(glm::vec3 position, glm::quat rotation);
glm::mat4 PerspectiveProjection(float fovYDegrees, float aspect, float nearClip, float farClip);
glm::mat4 OrthographicProjection(float halfHeight, float aspect, float nearClip, float farClip);

// The projection with its near plane replaced by `cameraSpacePlane` (a, b, c, d: points p
// of camera space with a·x + b·y + c·z + d < 0 are clipped), keeping the far plane as well
// as the method allows (Lengyel's oblique near-plane clipping). The camera must lie behind
// the plane; otherwise, or for a degenerate plane, the projection is returned unchanged.
glm::mat4 ObliqueProjection(const glm::mat4& projection, glm::vec4 cameraSpacePlane);

// A part of a picture: x, y of its lower left corner and its width, height, each 0..1.
using ScreenRect = glm::vec4;
inline constexpr ScreenRect kWholeScreen{0, 0, 1, 1};

// The projection that spreads only `rect` of what `projection` shows over the whole target.
glm::mat4 CropProjection(const glm::mat4& projection, ScreenRect rect);

// The part of the picture that a box (local `min`..`max` placed by `world`) covers, clamped
// to the picture; the whole picture when part of the box lies behind the eye, and an empty
// rect (width or height 0) when the box is beside the picture.
ScreenRect CoveredRect(const glm::mat4& viewProjection, const glm::mat4& world, glm::vec3 min,
                       glm::vec3 max);

}  // namespace gw
