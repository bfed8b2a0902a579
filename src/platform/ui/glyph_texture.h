#pragma once
// ImGui's GL backend uploads its glyph atlas as RGBA: four bytes a texel, three of them
// white. Kept as one byte of coverage that the sampler reads back as white with that alpha,
// the same glyphs draw the same from a quarter of the memory (about 1.6 MiB less for each
// atlas at the game's font sizes).
//
//   ImGui_ImplOpenGL3_NewFrame();
//   glyphs.Adopt();                       // while the atlas still holds its pixels
//   ImGui::GetIO().Fonts->ClearTexData();

#include "platform/render/gl_object.h"

namespace gw {

class GlyphTexture {
  public:
    // In the current ImGui context, once the backend has made its font texture: the atlas
    // draws from the one-byte copy from then on, the backend's own texture (still its to
    // delete) shrinks to a texel, and the atlas lets its copy of the font file go. Does
    // nothing while the atlas already draws from it.
    void Adopt();

  private:
    GlName texture_;
};

}  // namespace gw
