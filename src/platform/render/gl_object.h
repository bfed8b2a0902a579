#pragma once
// GL object names that remember which context made them. Scene data (materials, render
// textures) may outlive the window, or meet a new one in the next test: a name made by a
// context that is gone is dropped instead of deleted, and its owner simply makes it again.

#include <GL/glew.h>

#include <cstdint>
#include <string>

namespace gw {

// 0 while no GL context is alive; a new number for every context made.
std::uint64_t CurrentGlEpoch();
void BeginGlEpoch();
void EndGlEpoch();

class GlName {
  public:
    using Deleter = void (*)(GLuint);

    GlName() = default;
    GlName(GLuint name, Deleter deleter);
    ~GlName() { reset(); }
    GlName(GlName&& other) noexcept;
    GlName& operator=(GlName&& other) noexcept;
    GlName(const GlName&) = delete;
    GlName& operator=(const GlName&) = delete;

    // 0 when never made, or made by a context that no longer exists.
    GLuint get() const;
    explicit operator bool() const { return get() != 0; }
    void reset();

  private:
    GLuint name_ = 0;
    Deleter deleter_ = nullptr;
    std::uint64_t epoch_ = 0;
};

GlName MakeTexture();
GlName MakeFramebuffer();
GlName MakeRenderbuffer();
GlName MakeBuffer();
GlName MakeVertexArray();

// A glGetString text of the current context; "unknown" where the driver gives none.
std::string GlString(GLenum name);

}  // namespace gw
