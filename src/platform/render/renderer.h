#pragma once
// Draws a list of items as one camera sees them: shadows, lit surfaces, sky, image
// effects and tone mapping, into the window or a render texture. Plain data in, pixels out:
// the scene's camera and renderer components turn themselves into CameraView and DrawItem.
//
//   auto renderer = Renderer::Create(error);          // with a GlContext current
//   renderer->SetScreenSize(context->drawableSize());
//   renderer->SetQuality(quality.active());
//   renderer->Render(camera, items, lighting);        // the window; or pass a RenderTexture

#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/render/camera_view.h"
#include "platform/render/draw_item.h"
#include "platform/render/frame_profile.h"
#include "platform/render/lighting.h"
#include "platform/render/line_segment.h"
#include "platform/render/particle_quad.h"
#include "platform/render/quality.h"
#include "platform/render/render_texture.h"
#include "platform/render/scene_pass.h"

namespace gw {

class Renderer {
  public:
    // Needs a current GL context, and must be destroyed before it. Null, with the reason
    // in `error` (also logged), when the shaders do not build.
    static std::unique_ptr<Renderer> Create(std::string& error);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // The window's drawable size in pixels: the size of Render(..., nullptr).
    void SetScreenSize(glm::ivec2 pixels);
    glm::ivec2 screenSize() const;
    void SetQuality(const QualityLevelSettings& settings);
    const QualityLevelSettings& quality() const;

    // Draws one camera. `target` null draws to the window, at the quality's render scale;
    // a render texture is drawn at its own size. Leaves framebuffer 0 bound with the
    // window's viewport, ready for the UI.
    void Render(const CameraView& camera, const std::vector<DrawItem>& items,
                const Lighting& lighting, RenderTexture* target = nullptr);
    // The puffs the Render calls that follow draw over their scene (none by default); the
    // list must stay alive until it is replaced. Pictures drawn straight into a render
    // texture (a mirror's) go without.
    void SetParticles(const std::vector<ParticleQuad>* quads);
    // Line segments over the picture already in `target` (the window when null), seen by
    // `camera`, drawn over everything: the physics debug view.
    void DrawLines(const CameraView& camera, const std::vector<LineSegment>& lines,
                   RenderTexture* target = nullptr);
    // Counts of the last Render call.
    const RenderStats& lastStats() const;
    // Pass timings, draw calls and triangles of the frames drawn (frame_profile.h).
    FrameProfiler& profiler();

  private:
    struct Impl;
    explicit Renderer(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace gw
