/*
 * Builds an off-screen target on demand and keeps it until a different one is asked for. Ensure
 * compares the spec with the last one, creates the attachments through the helpers above it, and
 * checks the result with the driver. Callers run Ensure first and draw after Bind only if it
 * returned true. A refused spec is remembered, so asking again each frame costs nothing and logs
 * nothing more.
 */
#include "platform/render/framebuffer.h"

#include <string>

#include "platform/log/log.h"

namespace gw {

namespace {

GlName SampledTexture(const FramebufferSpec& spec, GLenum format) {
    // Tells the two uses apart by format alone; a depth texture needs a matching pixel format even
    // though no pixels are uploaded.
    bool depth = format == spec.depthFormat;
    GlName texture = MakeTexture();
    glBindTexture(GL_TEXTURE_2D, texture.get());
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(format), spec.size.x, spec.size.y, 0,
                 depth ? GL_DEPTH_COMPONENT : GL_RGBA, depth ? GL_FLOAT : GL_UNSIGNED_BYTE,
                 nullptr);
    // Only level 0 exists, and GL's default minifying filter expects mipmaps, without which the
    // texture would be incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Clamping keeps lookups at the border from blending in the opposite edge.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    if (depth && spec.depthForShadows) {
        // Linear filtering of a compared depth texture gives 2 x 2 filtered shadows per tap.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    }
    glBindTexture(GL_TEXTURE_2D, 0);
    return texture;
}

// Sets no filter or wrap modes, since shaders fetch single samples from such a texture and GL
// keeps no sampler state for it.
GlName MultisampledTexture(const FramebufferSpec& spec, GLenum format) {
    GlName texture = MakeTexture();
    glBindTexture(GL_TEXTURE_2D_MULTISAMPLE, texture.get());
    // GL_TRUE asks for fixed sample locations, which GL requires when a multisampled texture
    // shares a framebuffer with a renderbuffer, as colour does with depth here.
    glTexImage2DMultisample(GL_TEXTURE_2D_MULTISAMPLE, spec.samples, format, spec.size.x,
                            spec.size.y, GL_TRUE);
    glBindTexture(GL_TEXTURE_2D_MULTISAMPLE, 0);
    return texture;
}

GlName Renderbuffer(const FramebufferSpec& spec, GLenum format) {
    GlName buffer = MakeRenderbuffer();
    glBindRenderbuffer(GL_RENDERBUFFER, buffer.get());
    // A sample count of 0 gives ordinary storage, so this serves both kinds of target.
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, spec.samples, format, spec.size.x,
                                     spec.size.y);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    return buffer;
}

// `textureTarget` 0 attaches a renderbuffer.
void Attach(GLenum attachment, const GlName& name, GLenum textureTarget) {
    if (textureTarget) {
        glFramebufferTexture2D(GL_FRAMEBUFFER, attachment, textureTarget, name.get(), 0);
    } else {
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, name.get());
    }
}

}  // namespace

bool Framebuffer::Ensure(const FramebufferSpec& spec) {
    if (framebuffer_ && spec == spec_) return true;
    if (failed_ && spec == spec_) return false;
    // Stored before anything is built, so that a failure is remembered against this spec.
    spec_ = spec;
    failed_ = false;
    // The new spec may lack colour or depth; an attachment left over would still be handed out by
    // colorTexture() or depthTexture().
    color_.reset();
    depth_.reset();
    framebuffer_ = MakeFramebuffer();
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_.get());
    bool multisampled = spec.samples > 0;
    if (spec.colorFormat) {
        // Multisampled colour is a texture too: the image passes read its samples.
        color_ = multisampled ? MultisampledTexture(spec, spec.colorFormat)
                              : SampledTexture(spec, spec.colorFormat);
        Attach(GL_COLOR_ATTACHMENT0, color_,
               multisampled ? GL_TEXTURE_2D_MULTISAMPLE : GL_TEXTURE_2D);
    } else {
        // The default draw and read buffers name colour attachment 0, and pointing at a missing
        // attachment can make the framebuffer incomplete.
        glDrawBuffer(GL_NONE);
        glReadBuffer(GL_NONE);
    }
    if (spec.depthFormat) {
        // Multisampled depth is a renderbuffer even with depthForShadows set, and depthTexture()
        // then returns a name that cannot be bound as a texture.
        bool sampled = spec.depthForShadows && !multisampled;
        depth_ =
            sampled ? SampledTexture(spec, spec.depthFormat) : Renderbuffer(spec, spec.depthFormat);
        Attach(GL_DEPTH_ATTACHMENT, depth_, sampled ? GL_TEXTURE_2D : 0);
    }
    GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    // Rebuilding leaves framebuffer 0 bound, whatever was bound before, so Bind must follow.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        Log::Error("Render target " + std::to_string(spec.size.x) + "x" +
                   std::to_string(spec.size.y) + " with " + std::to_string(spec.samples) +
                   " samples is not supported by the driver (status " + std::to_string(status) +
                   ")");
        framebuffer_.reset();
        color_.reset();
        depth_.reset();
        failed_ = true;
        return false;
    }
    return true;
}

void Framebuffer::Bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_.get());
    // The viewport is context state, not part of the framebuffer, so it has to be set again at
    // each switch.
    glViewport(0, 0, spec_.size.x, spec_.size.y);
}

}  // namespace gw
