/*
 * Opens an SDL window with an OpenGL 3.3 core context and, where that fails, may try a second time
 * on SDL's offscreen driver. Create() drives Open(), which stores each resource in its member as
 * soon as it exists, so Close() can undo an attempt that stopped halfway. A successful Open() ends
 * by starting a GL epoch, and GlName handles count as alive only within their epoch. Close() ends
 * the epoch first, then releases context, window and video in reverse order of creation.
 */
#include "platform/render/gl_context.h"

#include <GL/glew.h>

#include <cstdlib>
#include <cstring>

#include "platform/log/log.h"
#include "platform/render/gl_object.h"

namespace gw {

namespace {

// A variable set to an empty string counts as not set.
bool EnvSet(const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
}

// SDL reports no current driver until its video subsystem has started, so the answer is false
// before that.
bool DriverIsOffscreen() {
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && std::strcmp(driver, "offscreen") == 0;
}

void RequestCoreProfile() {
    // SDL reads these attributes when the window and context are created, so they have to be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // Scenes draw into their own buffers; the window only receives finished pictures.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
}

// Debian's GLEW is built for GLX: on an EGL context glewInit() reports "no GLX display"
// after it has loaded the core functions, which is all we need.
bool LoadGlFunctions(std::string& error) {
    // Makes GLEW look up every entry point instead of trusting the extension string, which a core
    // profile does not offer in the old form.
    glewExperimental = GL_TRUE;
    GLenum result = glewInit();
    // glewInit() can leave errors in GL's queue on a core profile; draining them keeps later
    // glGetError() calls from reporting them.
    while (glGetError() != GL_NO_ERROR) {
    }
    // GLEW exposes these functions as pointers, so this tests whether they were filled in.
    bool loaded =
        glGenVertexArrays && glBindFramebuffer && glBlitFramebuffer && glTexImage2DMultisample;
    if (result == GLEW_OK || (result == GLEW_ERROR_NO_GLX_DISPLAY && loaded)) return true;
    error = std::string("OpenGL functions could not be loaded: ") +
            reinterpret_cast<const char*>(glewGetErrorString(result));
    return false;
}

}  // namespace

std::unique_ptr<GlContext> GlContext::Create(const GlContextOptions& options, std::string& error) {
    std::unique_ptr<GlContext> context(new GlContext);
    // Noted before Open(), which may start video itself. If video was already running its driver
    // is fixed, so neither the choice below nor the retry applies.
    bool videoWasUp = SDL_WasInit(SDL_INIT_VIDEO) != 0;
    if (!videoWasUp && !EnvSet("SDL_VIDEODRIVER") &&
        (options.offscreen || (!EnvSet("DISPLAY") && !EnvSet("WAYLAND_DISPLAY")))) {
        // SDL reads this variable when video starts, so it must be set before Open(). A driver
        // already named in the environment wins here, even over options.offscreen.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        if (!options.offscreen)
            Log::Info("No display found: drawing through SDL's offscreen driver");
    }
    if (context->Open(options, error)) return context;

    // A display that cannot give us a window or GL 3.3 may still be left for software GL.
    bool canFallBack = !videoWasUp && !DriverIsOffscreen();
    // Shuts down the video that Open() started, so the retry can pick another driver. The driver
    // had to be checked before this, as none is current afterwards.
    context->Close();
    if (canFallBack) {
        // Logged now because a failing second Open() overwrites `error`.
        Log::Warning("Window creation failed (" + error +
                     "); retrying with SDL's offscreen driver");
        // Unlike the first choice, this replaces a driver named in the environment.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        if (context->Open(options, error)) return context;
        context->Close();
    }
    Log::Error("No OpenGL 3.3 context: " + error);
    return nullptr;
}

// On false the members may be partly filled; the caller must run Close() before trying again.
bool GlContext::Open(const GlContextOptions& options, std::string& error) {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            error = std::string("SDL video could not start: ") + SDL_GetError();
            return false;
        }
        ownsVideo_ = true;
    }
    // Asks which driver SDL really started, which can be offscreen without options.offscreen being
    // set.
    offscreen_ = DriverIsOffscreen();
    RequestCoreProfile();
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                   (options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN);
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                               SDL_WINDOWPOS_CENTERED, options.width, options.height, flags);
    if (!window_) {
        error = std::string("no window: ") + SDL_GetError();
        return false;
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        error = std::string("the driver offers no OpenGL 3.3 core context: ") + SDL_GetError();
        return false;
    }
    if (!LoadGlFunctions(error)) return false;
    GLint major = 0, minor = 0;
    glGetIntegerv(GL_MAJOR_VERSION, &major);
    glGetIntegerv(GL_MINOR_VERSION, &minor);
    renderer_ = GlString(GL_RENDERER);
    version_ = GlString(GL_VERSION);
    // Version as one number: 3.2 gives 32 and is refused, 3.3 gives 33 and 4.0 gives 40, which
    // pass.
    if (major * 10 + minor < 33) {
        error = "OpenGL 3.3 is needed, the driver offers " + version_ + " (" + renderer_ + ")";
        return false;
    }
    SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
    // Comes after the last failure return, so GL objects can only be stamped with this epoch once
    // the context is usable.
    BeginGlEpoch();
    Log::Info("OpenGL " + version_ + " on " + renderer_ + (offscreen_ ? " (offscreen)" : ""));
    return true;
}

// Each step clears its member, so a second call, such as the destructor's after a failed Create(),
// does nothing.
void GlContext::Close() {
    if (context_) {
        EndGlEpoch();
        SDL_GL_DeleteContext(context_);
        context_ = nullptr;
    }
    if (window_) {
        SDL_DestroyWindow(window_);
        window_ = nullptr;
    }
    // Video that was running before this object opened is left running for its owner.
    if (ownsVideo_) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        ownsVideo_ = false;
    }
}

GlContext::~GlContext() {
    Close();
}

glm::ivec2 GlContext::drawableSize() const {
    glm::ivec2 size{0};
    SDL_GL_GetDrawableSize(window_, &size.x, &size.y);
    return size;
}

glm::ivec2 GlContext::windowSize() const {
    glm::ivec2 size{0};
    SDL_GetWindowSize(window_, &size.x, &size.y);
    return size;
}

void GlContext::SwapBuffers() {
    SDL_GL_SwapWindow(window_);
}

}  // namespace gw
