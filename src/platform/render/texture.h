#pragma once
// Something a material samples under a property name: an image made in code, or the
// picture a camera drew into a render texture. GL objects are made on first use, so
// textures exist (and can be handed around) without a GL context.

#include <utility>

#include <glm/vec2.hpp>

#include "platform/render/gl_object.h"
#include "platform/render/image.h"

namespace gw {

class Texture {
  public:
    virtual ~Texture() = default;
    // The GL texture to sample, made on first use in the current context; 0 without one.
    virtual GLuint GlTexture() = 0;
    virtual glm::ivec2 size() const = 0;
};

// An image in memory, repeated across UVs beyond 0..1 and mipmapped.
class ImageTexture : public Texture {
  public:
    explicit ImageTexture(Image image) : image_(std::move(image)) {}
    const Image& image() const { return image_; }
    GLuint GlTexture() override;
    glm::ivec2 size() const override { return {image_.width, image_.height}; }

  private:
    Image image_;
    GlName texture_;
};

}  // namespace gw
