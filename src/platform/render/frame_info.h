#pragma once
// What every pass of one Render call needs to know, worked out once.

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/render/camera_view.h"
#include "platform/render/lighting.h"
#include "platform/render/render_texture.h"

namespace gw {

struct FrameInfo {
    const CameraView* camera = nullptr;
    const Lighting* lighting = nullptr;
    const SkyMaterial* sky = nullptr;       // the camera's sky, or the lighting's
    const RenderTexture* target = nullptr;  // null: the window
    glm::mat4 viewProjection{1.0f};
    glm::vec3 cameraPosition{0};
    glm::vec3 cameraForward{0, 0, 1};
    glm::vec3 sunToward{0, 1, 0};  // unit vector from the ground towards the sun
    glm::vec3 sunRadiance{0};      // colour x intensity
    glm::vec3 fogColor{0};
    glm::ivec2 sceneSize{0};  // pixels of the buffer the scene is drawn into
    bool pixelLights = true;
    // The quality level draws shadows at all (a view may still go without, for its lighting).
    bool qualityShadows = true;
    // Surfaces show their relief (the materials' "_SurfaceTex"): the quality level draws it.
    bool surfaceRelief = true;
    // Surfaces and sky write the finished colour (exposed, tone-mapped, sRGB-encoded) straight
    // into the target instead of linear light for the passes after them.
    bool displayColor = false;
    float exposure = 1.0f;  // the lighting's, kept above zero
};

}  // namespace gw
