#include "platform/render/texture.h"

namespace gw {

namespace {
bool gMakeAhead = false;
}  // namespace

void MakeTexturesAhead(bool on) {
    gMakeAhead = on;
}

ImageTexture::ImageTexture(glm::ivec2 size, std::function<Image()> make) : size_(size) {
    if (gMakeAhead && make)
        ahead_ = std::async(std::launch::async, std::move(make));
    else
        make_ = std::move(make);
}

const Image& ImageTexture::image() const {
    if (ahead_.valid()) image_ = ahead_.get();
    if (make_) image_ = std::exchange(make_, nullptr)();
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
    for (int mip = 0;; ++mip) {
        glTexImage2D(GL_TEXTURE_2D, mip, GL_SRGB8_ALPHA8, level.width, level.height, 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, level.rgba.data());
        if (level.width == 1 && level.height == 1) break;
        level = HalfSize(level);
    }
    // The nearest mip level, filtered: trilinear costs twice as much on software GL.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glBindTexture(GL_TEXTURE_2D, 0);
    return texture_.get();
}

}  // namespace gw
