#pragma once
// The rendering service of an engine: it keeps the scene's renderers, cameras, lights and
// render settings as they wake and go, and each frame draws every enabled camera (those with
// target textures first, then the screen's, each in order of depth) into a window's GL
// context. Until a context is attached (headless runs never attach one) the frame's Render
// does nothing at all; an explicit Camera::Render still runs the scene's OnWillRenderObject
// callbacks, so reflections and their materials can be tested without GL.
//
//   auto* render = engine.system<RenderSystem>();
//   render->AttachContext(context.get());        // the window helper, once GL is up
//   engine.Tick(dt);                             // draws the frame
//   render->SaveScreenshot("shot.png");          // before SwapBuffers
//
// The physics debug view: SetDebugLineSource(fn) and SetDebugView(true) draw fn's lines
// over the top screen camera's picture each frame.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/core/engine_system.h"
#include "platform/render/draw_item.h"
#include "platform/render/line_segment.h"
#include "platform/render/renderer.h"

namespace gw {

class Camera;
class Engine;
class GlContext;
class Light;
class MeshRenderer;
class ParticleSystem;
class RenderSettings;

// The screen cameras' aspect while no window is attached.
inline const glm::ivec2 kDefaultScreenSize{1280, 720};

class RenderSystem : public EngineSystem {
  public:
    using LineSource = std::function<void(std::vector<LineSegment>&)>;

    explicit RenderSystem(Engine& engine);
    ~RenderSystem() override;

    // Makes the renderer in `context`, which must be current and outlive the attachment;
    // false (logged) when the shaders do not build. Pending quality changes apply here.
    bool AttachContext(GlContext* context);
    // Drops the renderer; call before the context goes (the system's end does it too).
    void DetachContext();
    bool attached() const { return renderer_ != nullptr; }
    Renderer* renderer() const { return renderer_.get(); }
    // The window's drawable pixels; kDefaultScreenSize without a window.
    glm::ivec2 screenSize() const;

    void Render() override;
    // Draws one camera now into its target: the OnWillRenderObject callbacks of the objects
    // it sees, then the picture (only with a context).
    void RenderCamera(Camera& camera);
    // Saves the last frame drawn to the window, as it is before the buffers are swapped;
    // false (logged) without a context or when the file cannot be written.
    bool SaveScreenshot(const std::string& path) const;

    // The camera being drawn; null outside a draw.
    Camera* currentCamera() const { return current_; }
    // Enabled cameras on active objects, in the order they draw.
    std::vector<Camera*> CamerasInDrawOrder() const;
    // Every awake camera, enabled or not, in the order they woke.
    const std::vector<Camera*>& cameras() const { return cameras_; }
    Light* activeLight() const;
    RenderSettings* activeSettings() const;

    void SetDebugLineSource(LineSource source) { lineSource_ = std::move(source); }
    void SetDebugView(bool on) { debugView_ = on; }
    bool debugView() const { return debugView_; }

    // Components announce themselves on Awake and leave on OnDestroy.
    void Add(MeshRenderer& renderer) { renderers_.push_back(&renderer); }
    void Remove(MeshRenderer& renderer) { std::erase(renderers_, &renderer); }
    void Add(Camera& camera) { cameras_.push_back(&camera); }
    void Remove(Camera& camera) { std::erase(cameras_, &camera); }
    void Add(Light& light) { lights_.push_back(&light); }
    void Remove(Light& light) { std::erase(lights_, &light); }
    void Add(RenderSettings& settings) { settings_.push_back(&settings); }
    void Remove(RenderSettings& settings) { std::erase(settings_, &settings); }
    void Add(ParticleSystem& particles) { particleSystems_.push_back(&particles); }
    void Remove(ParticleSystem& particles) { std::erase(particleSystems_, &particles); }

  private:
    Lighting SceneLighting() const;
    void CallWillRender(const CameraView& view);
    std::vector<DrawItem>& CollectItems();
    void CollectParticles();
    void DrawDebugLines(const Camera& camera);

    Engine& engine_;
    GlContext* context_ = nullptr;
    std::unique_ptr<Renderer> renderer_;
    std::vector<MeshRenderer*> renderers_;
    std::vector<Camera*> cameras_;
    std::vector<Light*> lights_;
    std::vector<RenderSettings*> settings_;
    std::vector<ParticleSystem*> particleSystems_;
    std::vector<ParticleQuad> particleQuads_;  // this frame's, kept to reuse its room
    Camera* current_ = nullptr;
    // One item list per level of nesting: a camera drawn from inside another's callbacks.
    std::vector<std::vector<DrawItem>> itemLists_;
    int nesting_ = 0;
    LineSource lineSource_;
    std::vector<LineSegment> lines_;
    bool debugView_ = false;
};

}  // namespace gw
