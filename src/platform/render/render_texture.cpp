/*
 * Keeps only sizes and depth bits until FramebufferId is first called with a context current, and
 * makes the GL target then. GlTexture goes through FramebufferId, so a material that samples the
 * texture before any camera draws it gets a cleared picture. Without a context both return 0.
 */
#include "platform/render/render_texture.h"

#include <algorithm>
#include <cstdint>

#include "platform/log/log.h"

namespace gw {

namespace {

int AtLeastOne(int size, const char* what) {
    if (size >= 1) return size;
    Log::Warning(std::string("Render texture ") + what + " " + std::to_string(size) +
                 " is not a size; using 1");
    return 1;
}

GLenum DepthFormat(int bits) {
    if (bits <= 0) return 0;
    return bits <= 16 ? GL_DEPTH_COMPONENT16 : GL_DEPTH_COMPONENT24;
}

}  // namespace

RenderTexture::RenderTexture(int width, int height, int depthBits)
    : width_(AtLeastOne(width, "width")),
      height_(AtLeastOne(height, "height")),
      depthBits_(depthBits <= 0 ? 0 : (depthBits <= 16 ? 16 : 24)) {}

int RenderTexture::LargestSize() {
    // Fixed for a context, so asked once for each.
    static std::uint64_t askedIn = 0;
    static int largest = 0;
    const std::uint64_t epoch = CurrentGlEpoch();
    // Epoch 0 means no context and is also askedIn's first value, so it must return before the
    // comparison below.
    if (epoch == 0) return 0;
    if (askedIn != epoch) {
        GLint texture = 0, renderbuffer = 0;
        glGetIntegerv(GL_MAX_TEXTURE_SIZE, &texture);
        glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &renderbuffer);
        // Both parts must fit: limits of 16384 and 8192 give 8192.
        largest = std::min(texture, renderbuffer);
        askedIn = epoch;
    }
    return largest;
}

GLuint RenderTexture::FramebufferId() {
    if (CurrentGlEpoch() == 0) return 0;
    bool fresh = !target_.id();
    FramebufferSpec spec{{width_, height_}, GL_SRGB8_ALPHA8, DepthFormat(depthBits_)};
    if (!target_.Ensure(spec)) return 0;
    if (fresh) {
        // Sampled before anything was drawn, a new texture reads as transparent black.
        target_.Bind();
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT | (depthBits_ ? GL_DEPTH_BUFFER_BIT : 0));
        // First use leaves framebuffer 0 bound, so callers bind their target after this call.
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    return target_.id();
}

GLuint RenderTexture::GlTexture() {
    return FramebufferId() ? target_.colorTexture() : 0;
}

}  // namespace gw
