#include "platform/render/screenshot.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#if __has_include(<stb/stb_image_write.h>)
#include <stb/stb_image_write.h>
#else
#include <stb_image_write.h>
#endif

#include "platform/log/log.h"

namespace gw {
namespace {

// stb's own file writer checks neither its writes nor the close, so a full disk left a cut
// picture that counted as saved; this one keeps the first error it meets.
struct CheckedFile {
    std::FILE* file = nullptr;
    int error = 0;

    void Fail(int code) {
        if (error == 0) error = code != 0 ? code : EIO;
    }
    static void Write(void* context, void* data, int size) {
        auto* out = static_cast<CheckedFile*>(context);
        const auto bytes = static_cast<std::size_t>(size);
        if (std::fwrite(data, 1, bytes, out->file) != bytes) out->Fail(errno);
    }
};

// 0, or the error number of the first step that failed.
int WritePngFile(const std::string& path, const Image& image) {
    errno = 0;
    CheckedFile out{std::fopen(path.c_str(), "wb")};
    if (!out.file) return errno != 0 ? errno : EIO;
    if (!stbi_write_png_to_func(&CheckedFile::Write, &out, image.width, image.height, 4,
                                image.rgba.data(), image.width * 4)) {
        out.Fail(ENOMEM);  // the encoder's only way to fail
    }
    // What is still buffered reaches the file only here, so the close can fail too.
    errno = 0;
    if (std::fclose(out.file) != 0) out.Fail(errno);
    return out.error;
}

}  // namespace

Image ReadPixels(RenderTexture* target, glm::ivec2 screenSize) {
    if (CurrentGlEpoch() == 0) return {};
    GLuint framebuffer = target ? target->FramebufferId() : 0;
    glm::ivec2 size = target ? target->size() : screenSize;
    // Framebuffer 0 is the window, so a target without a framebuffer has to stop here, or the back
    // buffer would be read in its place.
    if ((target && !framebuffer) || size.x <= 0 || size.y <= 0) return {};
    Image image(size.x, size.y);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    if (!target) glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // GL reads from the bottom row up.
    std::size_t stride = static_cast<std::size_t>(size.x) * 4;
    // Rows are exchanged from the outside in: with 5 rows, 0 swaps with 4 and 1 with 3, and the
    // middle one stays.
    for (int y = 0; y < size.y / 2; ++y) {
        std::swap_ranges(image.rgba.begin() + y * stride, image.rgba.begin() + (y + 1) * stride,
                         image.rgba.begin() + (size.y - 1 - y) * stride);
    }
    return image;
}

bool WritePng(const std::string& path, const Image& image) {
    if (image.empty()) {
        Log::Error("Screenshot " + path + " not written: no picture was read");
        return false;
    }
    if (const int error = WritePngFile(path, image)) {
        Log::Error("Screenshot " + path + " could not be written: " + std::strerror(error));
        return false;
    }
    return true;
}

bool SaveScreenshot(const std::string& path, RenderTexture* target, glm::ivec2 screenSize) {
    return WritePng(path, ReadPixels(target, screenSize));
}

}  // namespace gw
