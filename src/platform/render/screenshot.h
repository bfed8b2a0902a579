#pragma once
// Reading a finished picture back and saving it as PNG.

#include <string>

#include <glm/vec2.hpp>

#include "platform/render/image.h"
#include "platform/render/render_texture.h"

namespace gw {

// The pixels of a render texture, or of the window's back buffer (`screenSize` pixels)
// when `target` is null; rows from the top, as PNG holds them. Empty without GL.
Image ReadPixels(RenderTexture* target, glm::ivec2 screenSize);

// False, with the reason logged, when the file cannot be written.
bool WritePng(const std::string& path, const Image& image);

// ReadPixels then WritePng: the frame as drawn, before the buffers are swapped.
bool SaveScreenshot(const std::string& path, RenderTexture* target, glm::ivec2 screenSize);

}  // namespace gw
