#include "platform/render/texture.h"

#include <algorithm>

namespace gw {

const Image& ImageTexture::image() const {
    if (make_) image_ = std::exchange(make_, nullptr)();
    return image_;
}

GLuint ImageTexture::GlTexture() {
    if (texture_ || CurrentGlEpoch() == 0 || image().empty()) return texture_.get();
    // GL starts at the bottom row; our images start at the top.
    std::vector<std::uint8_t> rows(image_.rgba.size());
    std::size_t stride = static_cast<std::size_t>(image_.width) * 4;
    for (int y = 0; y < image_.height; ++y) {
        std::copy_n(&image_.rgba[y * stride], stride, &rows[(image_.height - 1 - y) * stride]);
    }
    texture_ = MakeTexture();
    glBindTexture(GL_TEXTURE_2D, texture_.get());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_SRGB8_ALPHA8, image_.width, image_.height, 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, rows.data());
    glGenerateMipmap(GL_TEXTURE_2D);
    // The nearest mip level, filtered: trilinear costs twice as much on software GL.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glBindTexture(GL_TEXTURE_2D, 0);
    return texture_.get();
}

}  // namespace gw
