#pragma once
// The window and its OpenGL 3.3 core context. Without a display, or when no window can be
// opened on the one there is, drawing goes through SDL's offscreen driver (EGL), so
// screenshots and render tests need no X server.

#include <SDL2/SDL.h>

#include <glm/vec2.hpp>
#include <memory>
#include <string>

namespace gw {

struct GlContextOptions {
    std::string title = "Groundwork";
    int width = 1280;
    int height = 720;
    bool hidden = false;     // no window on screen: scripted runs that end in a screenshot
    bool offscreen = false;  // use SDL's offscreen driver even when a display exists
    bool vsync = true;
};

class GlContext {
  public:
    // Null on failure, with a readable reason in `error` (also logged); never aborts.
    static std::unique_ptr<GlContext> Create(const GlContextOptions& options, std::string& error);
    ~GlContext();
    GlContext(const GlContext&) = delete;
    GlContext& operator=(const GlContext&) = delete;

    SDL_Window* window() const { return window_; }
    bool offscreen() const { return offscreen_; }
    // Pixels of the back buffer; larger than the window size on high-DPI screens.
    glm::ivec2 drawableSize() const;
    glm::ivec2 windowSize() const;
    // GL_RENDERER and GL_VERSION, e.g. "llvmpipe (LLVM 15.0.6, 256 bits)".
    const std::string& rendererName() const { return renderer_; }
    const std::string& versionText() const { return version_; }
    void SwapBuffers();

  private:
    GlContext() = default;
    bool Open(const GlContextOptions& options, std::string& error);
    void Close();

    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    bool ownsVideo_ = false;
    bool offscreen_ = false;
    std::string renderer_;
    std::string version_;
};

}  // namespace gw
