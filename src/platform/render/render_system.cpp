/*
 * Draws the active cameras through a Renderer that exists only while a GL context is attached.
 * Render collects the particles once, then takes the cameras in order; for each, RenderCamera
 * builds the view, runs the callbacks of the objects in sight, gathers the draw items and hands
 * them over with the scene's lighting. A callback may draw another camera in the middle of this,
 * so the current camera is saved and restored and each nesting level has its own item list.
 */
#include "platform/render/render_system.h"

#include <algorithm>
#include <unordered_set>

#include "platform/core/engine.h"
#include "platform/log/log.h"
#include "platform/render/camera.h"
#include "platform/render/frustum.h"
#include "platform/render/gl_context.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/quality_level.h"
#include "platform/render/render_assets.h"
#include "platform/render/render_settings.h"
#include "platform/render/screenshot.h"

namespace gw {
namespace {

// After the game's logic and the audio, before the UI drawn over the picture.
constexpr int kRenderSystemOrder = 300;
// The constant exists only for the registration that its initialiser performs, hence the unused
// mark.
[[maybe_unused]] const bool gRegistered = RegisterEngineSystem(
    kRenderSystemOrder, [](Engine& engine) { return std::make_unique<RenderSystem>(engine); });

// Cameras drawn from inside other cameras' callbacks (a mirror's view); deeper than this is
// a callback that draws itself without end.
constexpr int kMaxNesting = 8;

// The earliest in the list wins and the rest are ignored. Skipping objects on their way out lets
// the next one take over at once.
template <class T>
T* FirstTakingPart(const std::vector<T*>& components) {
    for (T* c : components) {
        if (c->isActiveAndEnabled() && !c->gameObject().isBeingDestroyed()) return c;
    }
    return nullptr;
}

}  // namespace

RenderSystem::RenderSystem(Engine& engine) : engine_(engine) {
    InstallRenderAssetLoaders(engine.assets());
}

RenderSystem::~RenderSystem() {
    DetachContext();
}

bool RenderSystem::AttachContext(GlContext* context) {
    // The old renderer goes first, and context_ is set only once the new one exists. A failed
    // attach thus leaves neither, and Render then does nothing.
    DetachContext();
    if (!context) {
        Log::Error("RenderSystem: no GL context to attach");
        return false;
    }
    ProcessQuality().ApplyPendingChanges();  // a new window is a moment where a hitch is fine
    std::string error;
    renderer_ = Renderer::Create(error);
    if (!renderer_) return false;
    context_ = context;
    return true;
}

void RenderSystem::DetachContext() {
    renderer_.reset();
    context_ = nullptr;
}

glm::ivec2 RenderSystem::screenSize() const {
    return context_ ? context_->drawableSize() : kDefaultScreenSize;
}

std::vector<Camera*> RenderSystem::CamerasInDrawOrder() const {
    std::vector<Camera*> order;
    for (Camera* camera : cameras_) {
        if (camera->isActiveAndEnabled() && !camera->gameObject().isBeingDestroyed()) {
            order.push_back(camera);
        }
    }
    // Cameras with a target texture come first, so the window's cameras can show this frame's
    // pictures. Texture depth 5, window depth -1 and window depth 0 are drawn in that order; equal
    // depths keep the order of the list.
    std::stable_sort(order.begin(), order.end(), [](const Camera* a, const Camera* b) {
        bool aScreen = !a->targetTexture, bScreen = !b->targetTexture;
        if (aScreen != bScreen) return bScreen;
        return a->depth < b->depth;
    });
    return order;
}

Light* RenderSystem::activeLight() const {
    return FirstTakingPart(lights_);
}

RenderSettings* RenderSystem::activeSettings() const {
    return FirstTakingPart(settings_);
}

void RenderSystem::Render() {
    if (!renderer_) return;
    renderer_->profiler().BeginFrame();
    CollectParticles();
    const Camera* top = nullptr;
    for (Camera* camera : CamerasInDrawOrder()) {
        // An earlier camera's callbacks may have switched this one off.
        if (!camera->isActiveAndEnabled()) continue;
        RenderCamera(*camera);
        // Window cameras come last and by rising depth, so this ends as the uppermost one, whose
        // view the debug lines use.
        if (!camera->targetTexture) top = camera;
    }
    if (!top) {
        // Nothing drew to the window: black, not the last frame's leftovers.
        glm::ivec2 size = screenSize();
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, size.x, size.y);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        return;
    }
    if (debugView_ && lineSource_) DrawDebugLines(*top);
}

void RenderSystem::RenderCamera(Camera& camera) {
    if (nesting_ >= kMaxNesting) {
        Log::Error("RenderSystem: cameras drawn inside each other more than " +
                   std::to_string(kMaxNesting) + " deep; " + camera.gameObject().path() +
                   " is not drawn");
        return;
    }
    Camera* outer = current_;
    // Everything from here to the restore below counts as one level. An early return added in
    // between would leave the depth and the current camera wrong.
    current_ = &camera;
    ++nesting_;
    CameraView view = camera.BuildView();
    // The callbacks run before the items are gathered, so an object they move or switch off is
    // drawn as they leave it.
    CallWillRender(view);
    std::vector<DrawItem>& items = CollectItems();
    // Without a renderer the callbacks and the gathering above still happen; only the drawing is
    // left out.
    if (renderer_) {
        renderer_->SetScreenSize(screenSize());
        renderer_->SetQuality(ProcessQuality().active());
        renderer_->Render(view, items, SceneLighting(), camera.targetTexture.get());
    }
    --nesting_;
    current_ = outer;
}

void RenderSystem::CallWillRender(const CameraView& view) {
    Frustum frustum(view.projection * view.view);
    // Objects are gathered first and told afterwards, so a callback that adds renderers does not
    // disturb the loop over them.
    std::vector<GameObject*> seen;
    std::unordered_set<const GameObject*> told;
    // Callbacks may wake new renderers; those join from the next camera on.
    const size_t count = renderers_.size();
    for (size_t i = 0; i < count; ++i) {
        const MeshRenderer& renderer = *renderers_[i];
        if (!renderer.isDrawn()) continue;
        GameObject& object = renderer.gameObject();
        if (!InCullingMask(view.cullingMask, object.layer)) continue;
        const MeshBounds& bounds = PrimitiveBounds(renderer.mesh);
        if (!frustum.Intersects(
                WorldBounds(renderer.transform().localToWorldMatrix(), bounds.min, bounds.max))) {
            continue;
        }
        // An object with several renderers is told once, in the order they joined.
        if (told.insert(&object).second) seen.push_back(&object);
    }
    for (GameObject* object : seen) {
        engine_.ForEachAwakeComponent(*object, [](Component& c) {
            if (c.enabled()) c.OnWillRenderObject();
        });
    }
}

std::vector<DrawItem>& RenderSystem::CollectItems() {
    // Taken after the callbacks, which is where deeper levels are added: the reference
    // stays good for the rest of this camera's draw.
    if (itemLists_.size() < static_cast<size_t>(nesting_)) itemLists_.resize(nesting_);
    // The outermost camera, at nesting 1, uses list 0, and a camera drawn from its callbacks uses
    // list 1. Clearing keeps the memory for the next frame.
    std::vector<DrawItem>& items = itemLists_[nesting_ - 1];
    items.clear();
    // Neither the culling mask nor the frustum is applied here, unlike in CallWillRender.
    for (const MeshRenderer* renderer : renderers_) {
        if (renderer->isDrawn()) items.push_back(renderer->ToDrawItem());
    }
    return items;
}

// Needs a renderer, which Render has checked. The renderer is given a pointer to the member list,
// so the list must stay unchanged while the frame's cameras are drawn.
void RenderSystem::CollectParticles() {
    particleQuads_.clear();
    for (const ParticleSystem* particles : particleSystems_) {
        if (particles->isActiveAndEnabled()) particles->AppendQuads(particleQuads_);
    }
    renderer_->SetParticles(&particleQuads_);
}

Lighting RenderSystem::SceneLighting() const {
    Lighting lighting;
    if (const RenderSettings* settings = activeSettings()) settings->ApplyTo(lighting);
    if (const Light* light = activeLight()) light->ApplyTo(lighting);
    // Comes after the settings and the light, so that it works on a lighting that already holds
    // both.
    ApplySkyLight(lighting);
    lighting.pixelLightCount = PixelLightCount();
    return lighting;
}

void RenderSystem::DrawDebugLines(const Camera& camera) {
    lines_.clear();
    lineSource_(lines_);
    renderer_->DrawLines(camera.BuildView(), lines_);
}

bool RenderSystem::SaveScreenshot(const std::string& path) const {
    if (!renderer_) {
        Log::Error("Screenshot " + path + " not taken: nothing is drawn without a GL context");
        return false;
    }
    // Takes the renderer's own size, not the window's present one.
    return ::gw::SaveScreenshot(path, nullptr, renderer_->screenSize());
}

}  // namespace gw
