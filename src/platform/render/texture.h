#pragma once
// Something a material samples under a property name: an image made in code, or the
// picture a camera drew into a render texture. GL objects are made on first use, so
// textures exist (and can be handed around) without a GL context.

#include <functional>
#include <future>
#include <utility>

#include <glm/vec2.hpp>

#include "platform/render/gl_object.h"
#include "platform/render/image.h"

namespace gw {

// Windowed runs make generated images ahead, each on a worker thread from the moment its
// material loads, so they are ready by the time the window and its GL context are.
void MakeTexturesAhead(bool on);

class Texture {
  public:
    virtual ~Texture() = default;
    // The GL texture to sample, made on first use in the current context; 0 without one.
    virtual GLuint GlTexture() = 0;
    virtual glm::ivec2 size() const = 0;
};

// An image in memory, repeated across UVs beyond 0..1 and mipmapped. A generated image
// can be made on first use instead, so a run that never draws never pays for its pixels.
// Colour images are sampled as sRGB; a linear one (a surface's normals) as it stands.
class ImageTexture : public Texture {
  public:
    explicit ImageTexture(Image image, ImageEncoding encoding = ImageEncoding::Srgb)
        : size_(image.width, image.height), encoding_(encoding), image_(std::move(image)) {}
    ImageTexture(glm::ivec2 size, std::function<Image()> make,
                 ImageEncoding encoding = ImageEncoding::Srgb);
    // The pixels; a generated image lets them go once they are in a GL texture, and makes
    // them again when asked.
    const Image& image() const;
    GLuint GlTexture() override;
    glm::ivec2 size() const override { return size_; }
    ImageEncoding encoding() const { return encoding_; }

  private:
    glm::ivec2 size_;
    ImageEncoding encoding_;
    std::function<Image()> make_;
    mutable std::future<Image> ahead_;
    mutable Image image_;
    GlName texture_;
};

}  // namespace gw
