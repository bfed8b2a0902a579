/*
 * Ties GL object names to the context epoch they were made in. Each Make function generates a name
 * and pairs it with its matching delete call, and GlName stamps the pair with the current epoch.
 * Later reads and deletes compare that stamp, so handles go stale by themselves when the epoch
 * ends.
 */
#include "platform/render/gl_object.h"

#include <utility>

namespace gw {

namespace {
// g_lastEpoch only counts up: ending epoch 1 sets g_epoch to 0, and the next context gets 2, so
// old stamps never match again.
std::uint64_t g_epoch = 0;
std::uint64_t g_lastEpoch = 0;
}  // namespace

std::uint64_t CurrentGlEpoch() {
    return g_epoch;
}
void BeginGlEpoch() {
    g_epoch = ++g_lastEpoch;
}
void EndGlEpoch() {
    g_epoch = 0;
}

GlName::GlName(GLuint name, Deleter deleter)
    : name_(name), deleter_(deleter), epoch_(CurrentGlEpoch()) {}

// The source is left with name 0, so its destructor deletes nothing.
GlName::GlName(GlName&& other) noexcept
    : name_(std::exchange(other.name_, 0)),
      deleter_(other.deleter_),
      epoch_(std::exchange(other.epoch_, 0)) {}

GlName& GlName::operator=(GlName&& other) noexcept {
    if (this != &other) {
        // Deletes the object held so far, whose name would otherwise be overwritten and leak.
        reset();
        name_ = std::exchange(other.name_, 0);
        deleter_ = other.deleter_;
        epoch_ = std::exchange(other.epoch_, 0);
    }
    return *this;
}

GLuint GlName::get() const {
    return (name_ != 0 && epoch_ == CurrentGlEpoch()) ? name_ : 0;
}

void GlName::reset() {
    // get() gives 0 for a stale name. Deleting by the bare number could hit an unrelated object
    // that a newer context gave the same name.
    if (get() != 0 && deleter_) deleter_(name_);
    name_ = 0;
    epoch_ = 0;
}

GlName MakeTexture() {
    GLuint name = 0;
    glGenTextures(1, &name);
    return {name, [](GLuint n) { glDeleteTextures(1, &n); }};
}

GlName MakeFramebuffer() {
    GLuint name = 0;
    glGenFramebuffers(1, &name);
    return {name, [](GLuint n) { glDeleteFramebuffers(1, &n); }};
}

GlName MakeRenderbuffer() {
    GLuint name = 0;
    glGenRenderbuffers(1, &name);
    return {name, [](GLuint n) { glDeleteRenderbuffers(1, &n); }};
}

GlName MakeBuffer() {
    GLuint name = 0;
    glGenBuffers(1, &name);
    return {name, [](GLuint n) { glDeleteBuffers(1, &n); }};
}

GlName MakeVertexArray() {
    GLuint name = 0;
    glGenVertexArrays(1, &name);
    return {name, [](GLuint n) { glDeleteVertexArrays(1, &n); }};
}

std::string GlString(GLenum name) {
    const GLubyte* text = glGetString(name);
    return text ? reinterpret_cast<const char*>(text) : "unknown";
}

}  // namespace gw
