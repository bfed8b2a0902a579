#include "platform/ui/glyph_texture.h"

#include <imgui.h>

#include <cstdint>

namespace gw {

namespace {

GLuint NameOf(ImTextureID id) {
    return static_cast<GLuint>(reinterpret_cast<std::intptr_t>(id));
}

}  // namespace

void GlyphTexture::Adopt() {
    ImFontAtlas& atlas = *ImGui::GetIO().Fonts;
    const GLuint backendTexture = NameOf(atlas.TexID);
    if (backendTexture == 0 || (texture_ && backendTexture == texture_.get())) return;
    unsigned char* coverage = nullptr;
    int width = 0;
    int height = 0;
    atlas.GetTexDataAsAlpha8(&coverage, &width, &height);
    if (!coverage || width <= 0 || height <= 0) return;

    GLint previousTexture = 0;
    GLint previousAlignment = 4;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &previousTexture);
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &previousAlignment);
    if (!texture_) texture_ = MakeTexture();
    glBindTexture(GL_TEXTURE_2D, texture_.get());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, coverage);
    const GLint whiteWithCoverage[] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
    glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, whiteWithCoverage);

    glBindTexture(GL_TEXTURE_2D, backendTexture);
    const unsigned char white[4] = {255, 255, 255, 255};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);

    glPixelStorei(GL_UNPACK_ALIGNMENT, previousAlignment);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(previousTexture));
    atlas.SetTexID(reinterpret_cast<ImTextureID>(static_cast<std::intptr_t>(texture_.get())));
    // The glyphs are all on the GPU: the font file the atlas keeps to build them again is
    // not needed (no font is added after the first frame, and the backend makes its
    // texture once).
    atlas.ClearInputData();
}

}  // namespace gw
