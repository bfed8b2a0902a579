#pragma once
// An off-screen drawing target: a colour attachment and/or a depth attachment, either as
// textures to sample later, multisampled ones read sample by sample.

#include <glm/vec2.hpp>

#include "platform/render/gl_object.h"

namespace gw {

struct FramebufferSpec {
    glm::ivec2 size{0};
    GLenum colorFormat = 0;        // e.g. GL_RGBA16F; 0 for none
    GLenum depthFormat = 0;        // e.g. GL_DEPTH_COMPONENT24; 0 for none
    int samples = 0;               // > 0: multisampled, to be resolved before sampling
    bool depthForShadows = false;  // depth is a texture compared in shaders (shadow maps)

    bool operator==(const FramebufferSpec&) const = default;
};

class Framebuffer {
  public:
    // Makes (or remakes, when the spec or the context changed) the attachments.
    // False, logged once per spec, when the driver refuses the combination.
    bool Ensure(const FramebufferSpec& spec);

    GLuint id() const { return framebuffer_.get(); }
    GLuint colorTexture() const { return color_.get(); }
    GLuint depthTexture() const { return depth_.get(); }
    const FramebufferSpec& spec() const { return spec_; }
    // Binds for drawing and covers it with the viewport.
    void Bind() const;

  private:
    FramebufferSpec spec_;
    GlName framebuffer_;
    GlName color_;
    GlName depth_;
    bool failed_ = false;
};

}  // namespace gw
