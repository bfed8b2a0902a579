#pragma once
// A picture a camera draws into and materials sample (a mirror's "_ReflectionTex", a rear
// view). It holds display-ready colour, like the window, plus its own depth buffer.

#include <string>

#include "platform/render/framebuffer.h"
#include "platform/render/texture.h"

namespace gw {

class RenderTexture : public Texture {
  public:
    // Sizes below 1 become 1 (logged); depthBits is 0, 16 or 24.
    RenderTexture(int width, int height, int depthBits = 16);

    // The largest width or height the driver makes a render texture at (its colour texture
    // and its depth buffer); 0 while no GL context is current, when none is made at all.
    static int LargestSize();

    std::string name;  // a label for its owner, e.g. "__MirrorReflection12"

    int width() const { return width_; }
    int height() const { return height_; }
    int depthBits() const { return depthBits_; }
    glm::ivec2 size() const override { return {width_, height_}; }
    GLuint GlTexture() override;
    // The framebuffer to draw into, made (and cleared) on first use; 0 without a context or
    // when the driver refuses it.
    GLuint FramebufferId();

  private:
    int width_;
    int height_;
    int depthBits_;
    Framebuffer target_;
};

}  // namespace gw
