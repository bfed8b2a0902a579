#include "platform/render/texture.h"

#include <malloc.h>

#include <atomic>
#include <semaphore>

namespace gw {

namespace {
bool gMakeAhead = false;

// Images made ahead at the same time: each holds its working buffers while it is made, and a
// scene's dozens of materials made all at once would add those up into the run's peak memory.
constexpr std::ptrdiff_t kMakersAtOnce = 4;
std::counting_semaphore<kMakersAtOnce> gMakers(kMakersAtOnce);
std::atomic<int> gMaking = 0;  // images asked for ahead and not yet made

Image MakeInTurn(const std::function<Image()>& make) {
    gMakers.acquire();
    struct Release {
        ~Release() {
            gMakers.release();
            // The working buffers went back to the worker threads' own heaps, which the
            // allocator keeps for threads that never come back: once the last image is made,
            // their pages go back to the system.
            if (--gMaking == 0) malloc_trim(0);
        }
    } release;
    return make();
}
}  // namespace

void MakeTexturesAhead(bool on) {
    gMakeAhead = on;
}

ImageTexture::ImageTexture(glm::ivec2 size, std::function<Image()> make, ImageEncoding encoding)
    : size_(size), encoding_(encoding), make_(std::move(make)) {
    if (gMakeAhead && make_) {
        ++gMaking;
        ahead_ = std::async(std::launch::async, MakeInTurn, make_);
    }
}

const Image& ImageTexture::image() const {
    if (ahead_.valid())
        image_ = ahead_.get();
    else if (image_.empty() && make_)
        image_ = make_();
    return image_;
}

GLuint ImageTexture::GlTexture() {
    if (texture_ || CurrentGlEpoch() == 0 || image().empty()) return texture_.get();
    texture_ = MakeTexture();
    glBindTexture(GL_TEXTURE_2D, texture_.get());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // The mip levels are made here: a software rasterizer makes them by drawing each level,
    // which on the first frame cost several times more than this. GL's rows run bottom up.
    Image level = Flipped(image_);
    const GLint format = encoding_ == ImageEncoding::Srgb ? GL_SRGB8_ALPHA8 : GL_RGBA8;
    for (int mip = 0;; ++mip) {
        glTexImage2D(GL_TEXTURE_2D, mip, format, level.width, level.height, 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, level.rgba.data());
        if (level.width == 1 && level.height == 1) break;
        level = HalfSize(level, encoding_);
    }
    // The nearest mip level, filtered: trilinear costs twice as much on software GL.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glBindTexture(GL_TEXTURE_2D, 0);
    // GL holds the pixels now; a generated image is made again should a new context need it.
    if (make_) image_ = Image();
    return texture_.get();
}

}  // namespace gw
