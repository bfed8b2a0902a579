/*
 * Turns one camera's view of a list of items into a finished picture: shadow map, opaque surfaces,
 * sky, transparent surfaces and particles, then light effects and output. Renderer forwards to
 * Impl, which owns the passes and keeps quality, screen size and particles for the Render calls
 * that follow. A plain sky view into a render texture with depth is drawn straight into it; other
 * views go through a linear scene buffer, kept by size and sample count, which the output pass
 * turns into the target's picture. Finished pictures and debug lines end in LeaveForUi, which sets
 * the GL state the UI draws with.
 */
#include "platform/render/renderer.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include "platform/log/log.h"
#include "platform/render/frame_info.h"
#include "platform/render/frame_profile.h"
#include "platform/render/framebuffer.h"
#include "platform/render/glsl_common.h"
#include "platform/render/gpu_mesh.h"
#include "platform/render/light_effects.h"
#include "platform/render/line_pass.h"
#include "platform/render/output_pass.h"
#include "platform/render/particle_pass.h"
#include "platform/render/shadow_map.h"
#include "platform/render/sky_pass.h"

namespace gw {

namespace {

// Buffers for one picture size; a window and each render texture size get their own.
struct FrameTargets {
    Framebuffer scene;  // linear colour (alpha 0 where the sky shows) and depth
    Framebuffer ldr;    // the window's old picture, for a camera that draws over it
    LightEffectTargets effects;
    std::uint64_t lastUsed = 0;
};

// Sizes not drawn for this many Render calls (an old window size) give their memory back.
constexpr std::uint64_t kUnusedTargetLifetime = 240;

// Rasterizers that run on the CPU: there every sample is shaded and stored, and 4x
// multisampling costs about a third of a frame where FXAA costs a few percent.
bool IsSoftwareRasterizer(const std::string& renderer) {
    for (const char* name : {"llvmpipe", "softpipe", "swrast", "SwiftShader"}) {
        // Searched for as a part, since drivers add details such as a version around the name.
        if (renderer.find(name) != std::string::npos) return true;
    }
    return false;
}

}  // namespace

struct Renderer::Impl {
    MeshCache meshes;
    FullscreenTriangle triangle;
    ShadowMap shadows;
    ScenePass scene;
    SkyPass sky;
    LightEffects effects;
    OutputPass output;
    LinePass lines;
    ParticlePass particles;
    // Not owned: the caller's list is read at each Render, so quads changed in place show in the
    // next picture.
    const std::vector<ParticleQuad>* particleQuads = nullptr;
    QualityLevelSettings quality;
    glm::ivec2 screen{1280, 720};
    RenderStats stats;
    std::uint64_t renderCount = 0;
    int maxSamples = 0;
    // Stays set once a multisampled buffer has failed, so the driver is asked only once and
    // SetQuality does not bring the attempt back.
    bool multisampleRefused = false;
    bool softwareRasterizer = false;
    // Keyed by width, height and samples: a render texture and a window of equal scene size share
    // an entry, which works because each Render clears the scene buffer first.
    std::map<std::tuple<int, int, int>, FrameTargets> targets;
    FrameProfiler profiler;

    bool Init(std::string& error) {
        glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
        softwareRasterizer = IsSoftwareRasterizer(GlString(GL_RENDERER));
        // The passes that read the picture get a multisampled form only where it can be.
        const bool multisampled = !softwareRasterizer && maxSamples > 1;
        return shadows.Init(error) && scene.Init(error) && sky.Init(error) &&
               effects.Init(multisampled, error) && output.Init(multisampled, error);
    }

    // The pointer stays good while other sizes are added, as map entries do not move; only Evict
    // ends it. A refused size returns null but keeps its entry until it ages out.
    FrameTargets* PrepareTargets(glm::ivec2 size, int samples) {
        FrameTargets& t = targets[{size.x, size.y, samples}];
        t.lastUsed = renderCount;
        if (!t.scene.Ensure({size, GL_RGBA16F, GL_DEPTH_COMPONENT24, samples})) return nullptr;
        return &t;
    }

    void Evict() {
        std::erase_if(targets, [this](const auto& entry) {
            // Counted in Render calls, not frames: an entry last used in call 100 survives call
            // 340 and goes in call 341. With three cameras a frame, that is about 80 frames.
            return entry.second.lastUsed + kUnusedTargetLifetime < renderCount;
        });
    }

    // Gives 0 for a plain buffer, otherwise the level's count cut to the driver's: 8 asked with a
    // limit of 4 gives 4.
    int Samples() const {
        if (multisampleRefused || softwareRasterizer || quality.msaaSamples <= 1 || maxSamples <= 1)
            return 0;
        return std::min(quality.msaaSamples, maxSamples);
    }

    // FXAA smooths the window's picture, also where the samples the level asks for are not
    // drawn. A render texture is resampled where it shows (a mirror a few dozen pixels
    // across), which its own smoothing would not survive: it is left out there.
    bool Fxaa(const RenderTexture* target) const {
        // With fxaa off and msaaSamples 4 on a software rasterizer, Samples() is 0 and the window
        // still gets FXAA.
        return !target && (quality.fxaa || (quality.msaaSamples > 1 && Samples() == 0));
    }

    // The frame points at the camera and lighting passed in, so it must not outlive the Render
    // call.
    FrameInfo MakeFrame(const CameraView& camera, const Lighting& lighting,
                        const RenderTexture* target, glm::ivec2 sceneSize) const {
        FrameInfo frame;
        frame.camera = &camera;
        frame.lighting = &lighting;
        frame.sky = camera.sky ? camera.sky : &lighting.sky;
        frame.target = target;
        frame.viewProjection = camera.projection * camera.view;
        frame.cameraPosition = camera.Position();
        frame.cameraForward = camera.Forward();
        glm::vec3 travel = lighting.sun.direction;
        // The light's direction is the way it travels, so it is turned round: (0, -2, 0) gives (0,
        // 1, 0). A zero direction cannot be normalized and counts as a sun overhead.
        frame.sunToward =
            glm::length(travel) > 1e-6f ? -glm::normalize(travel) : glm::vec3(0, 1, 0);
        frame.sunRadiance = lighting.sun.color * std::max(lighting.sun.intensity, 0.0f);
        // Fog takes the backdrop's colour so that far surfaces fade into it; a DepthOnly camera
        // uses the horizon too.
        frame.fogColor = camera.clearMode == ClearMode::SolidColor ? glm::vec3(camera.background)
                                                                   : frame.sky->horizonColor;
        frame.sceneSize = sceneSize;
        frame.pixelLights = lighting.pixelLightCount > 0;
        frame.qualityShadows = quality.shadows;
        frame.surfaceRelief = quality.surfaceRelief;
        // The lit shader divides reflections by the exposure, so it must stay above zero.
        frame.exposure = std::max(lighting.exposure, 1e-3f);
        return frame;
    }

    // Leaves the scene buffer bound, cleared as the camera asks.
    void Clear(const FrameInfo& frame, FrameTargets& t, GLuint outputId, glm::ivec2 outputSize,
               RenderTexture* target, float exposure) {
        const CameraView& camera = *frame.camera;
        // glClear obeys the write masks: with depth writes still off from an earlier pass, the old
        // depth would survive.
        glDepthMask(GL_TRUE);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        if (camera.clearMode != ClearMode::DepthOnly) {
            t.scene.Bind();
            glm::vec3 background = camera.clearMode == ClearMode::SolidColor
                                       ? glm::vec3(camera.background)
                                       : glm::vec3(0);
            glClearColor(background.r, background.g, background.b, 0.0f);
            glClearDepth(1.0);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            return;
        }
        // Drawing over the target's picture: bring it into the scene buffer as linear light.
        GLuint previous = target ? target->GlTexture() : 0;
        // A render texture is stored as sRGB, so sampling it already gives linear values; the
        // window's RGBA8 copy still holds encoded ones.
        bool decoded = target != nullptr;
        if (!target && t.ldr.Ensure({frame.sceneSize, GL_RGBA8})) {
            glBindFramebuffer(GL_READ_FRAMEBUFFER, outputId);
            glBindFramebuffer(GL_DRAW_FRAMEBUFFER, t.ldr.id());
            // The copy is scaled to the scene's size: a 1280x720 window at render scale 0.5 is
            // read into 640x360.
            glBlitFramebuffer(0, 0, outputSize.x, outputSize.y, 0, 0, frame.sceneSize.x,
                              frame.sceneSize.y, GL_COLOR_BUFFER_BIT, GL_LINEAR);
            previous = t.ldr.colorTexture();
        }
        // Bound only now, because the blit left the copy as the draw framebuffer and the clear
        // would wipe it. If no copy could be made, the background stays black.
        t.scene.Bind();
        glClearColor(0, 0, 0, 1);
        glClearDepth(1.0);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        if (previous) output.DrawBackground(previous, decoded, exposure, triangle);
    }

    // Leaves the target bound and cleared, for a picture drawn straight into it.
    void ClearDirect(GLuint outputId, glm::ivec2 size) {
        glBindFramebuffer(GL_FRAMEBUFFER, outputId);
        // Binding a framebuffer does not change the viewport, which may still be the window's or
        // the shadow map's.
        glViewport(0, 0, size.x, size.y);
        glDepthMask(GL_TRUE);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glClearColor(0, 0, 0, 0);
        glClearDepth(1.0);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }

    void Render(const CameraView& camera, const std::vector<DrawItem>& items,
                const Lighting& lighting, RenderTexture* target) {
        // Reset before the early returns, so a call that draws nothing reports zeros.
        stats = {};
        ++renderCount;
        GLuint outputId = target ? target->FramebufferId() : 0;
        glm::ivec2 outputSize = target ? target->size() : screen;
        // Id 0 is right for the window but means failure for a render texture; going on would draw
        // the mirror's picture on the screen.
        if ((target && !outputId) || outputSize.x <= 0 || outputSize.y <= 0) return;

        float scale = target ? 1.0f : std::clamp(quality.renderScale, 0.25f, 2.0f);
        glm::ivec2 sceneSize =
            glm::max(glm::ivec2(glm::round(glm::vec2(outputSize) * scale)), glm::ivec2(1));
        // A render texture with no effects under a sky (a mirror's picture) is drawn straight
        // into: no linear picture and no composite pass, which on software GL cost each
        // reflection more than drawing it.
        const bool direct = target && target->depthBits() > 0 && !camera.bloom.enabled &&
                            !camera.sunShafts.enabled && camera.clearMode == ClearMode::Sky;
        FrameTargets* t = nullptr;
        if (!direct) {
            int samples = Samples();
            t = PrepareTargets(sceneSize, samples);
            if (!t && samples > 0) {
                Log::Warning("Multisampling refused by the driver; drawing without it");
                multisampleRefused = true;
                t = PrepareTargets(sceneSize, 0);
            }
            if (!t) return;
        }

        FrameInfo frame = MakeFrame(camera, lighting, target, sceneSize);
        profiler.CountView();
        const float exposure = frame.exposure;
        // No output pass follows a direct picture, so the lit shader applies exposure, tone
        // mapping and sRGB encoding itself.
        frame.displayColor = direct;
        ShadowLookup shadow;
        {
            PassScope timed(profiler, RenderPass::Shadow);
            // Drawn before the target is bound and cleared, since the map has a framebuffer of its
            // own and the surfaces below sample it.
            shadow =
                shadows.Render(frame, items, meshes, quality.shadows ? quality.shadowResolution : 0,
                               quality.shadowFilterTaps, stats.shadowCasters);
        }
        {
            PassScope timed(profiler, RenderPass::Opaque);
            if (direct)
                ClearDirect(outputId, outputSize);
            else
                Clear(frame, *t, outputId, outputSize, target, exposure);
            scene.DrawOpaque(frame, items, meshes, shadow, stats);
        }
        // Comes before the transparent surfaces: they blend over what is there and write no depth,
        // so a later sky could cover them.
        if (camera.clearMode == ClearMode::Sky) {
            PassScope timed(profiler, RenderPass::Sky);
            sky.Draw(frame, triangle);
        }
        {
            PassScope timed(profiler, RenderPass::Transparent);
            // Takes no items: it draws the transparent ones DrawOpaque culled and set aside, so it
            // must follow that call for the same view.
            scene.DrawTransparent(frame, meshes, shadow);
            if (!direct && particleQuads) particles.Draw(frame, *particleQuads);
        }
        if (direct) {
            LeaveForUi();
            Evict();
            return;
        }

        OutputInputs inputs;
        // Multisampled, the passes below read the samples themselves: no resolved copy.
        inputs.scene = {t->scene.colorTexture(), t->scene.spec().samples};
        inputs.sceneSize = sceneSize;
        inputs.exposure = exposure;
        if (camera.bloom.enabled || camera.sunShafts.enabled) {
            PassScope timed(profiler, RenderPass::Effects);
            inputs.effects = effects.Apply(frame, inputs.scene, camera.bloom, camera.sunShafts,
                                           t->effects, triangle);
        }
        {
            PassScope timed(profiler, RenderPass::Output);
            output.Write(inputs, Fxaa(target), outputId, outputSize, triangle);
        }
        LeaveForUi();
        // Last, when the targets are no longer needed; this call's own entry carries the current
        // count and stays.
        Evict();
    }

    // The scene pass leaves depth testing and culling on and may leave clockwise winding, any of
    // which could hide UI drawn next.
    void LeaveForUi() {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, screen.x, screen.y);
        glFrontFace(GL_CCW);
        glDisable(GL_CULL_FACE);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_BLEND);
        glActiveTexture(GL_TEXTURE0);
        glBindVertexArray(0);
        glUseProgram(0);
    }
};

std::unique_ptr<Renderer> Renderer::Create(std::string& error) {
    if (CurrentGlEpoch() == 0) {
        error = "Renderer: no GL context";
        Log::Error(error);
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    if (!impl->Init(error)) {
        error = "Renderer: " + error;
        Log::Error(error);
        return nullptr;
    }
    // The constructor is private, so make_unique cannot reach it.
    return std::unique_ptr<Renderer>(new Renderer(std::move(impl)));
}

Renderer::Renderer(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// Defined here, where Impl is complete, as unique_ptr needs to delete it.
Renderer::~Renderer() = default;

void Renderer::SetScreenSize(glm::ivec2 pixels) {
    // A negative size becomes 0, and Render then skips the window.
    impl_->screen = glm::max(pixels, glm::ivec2(0));
}
glm::ivec2 Renderer::screenSize() const {
    return impl_->screen;
}
void Renderer::SetQuality(const QualityLevelSettings& settings) {
    impl_->quality = settings;
}
const QualityLevelSettings& Renderer::quality() const {
    return impl_->quality;
}

void Renderer::Render(const CameraView& camera, const std::vector<DrawItem>& items,
                      const Lighting& lighting, RenderTexture* target) {
    impl_->Render(camera, items, lighting, target);
}

void Renderer::SetParticles(const std::vector<ParticleQuad>* quads) {
    impl_->particleQuads = quads;
}

void Renderer::DrawLines(const CameraView& camera, const std::vector<LineSegment>& lines,
                         RenderTexture* target) {
    GLuint outputId = target ? target->FramebufferId() : 0;
    if (target && !outputId) return;
    // Uses the window's full size, not the scaled scene size, so lines stay sharp at a low render
    // scale.
    impl_->lines.Draw(camera.projection * camera.view, lines, outputId,
                      target ? target->size() : impl_->screen);
    impl_->LeaveForUi();
}

const RenderStats& Renderer::lastStats() const {
    return impl_->stats;
}

FrameProfiler& Renderer::profiler() {
    return impl_->profiler;
}

}  // namespace gw
