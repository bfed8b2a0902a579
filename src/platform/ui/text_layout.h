#pragma once
// How a label's text breaks into lines inside its rectangle: wrapped at the rectangle's
// width on word boundaries and at line breaks, each line without its trailing spaces, as
// the painter draws it. A line is `size` pixels tall.

#include <cstddef>
#include <string_view>
#include <vector>

#include "platform/ui/rect.h"
#include "platform/ui/text.h"

struct ImFont;

namespace gw {

struct TextLine {
    std::string_view text;
    float width = 0.0f;  // in pixels at the size asked for
};

// With no width (zero or less) the text breaks only at its line breaks. A word wider than
// the width breaks between its letters; a letter wider than it stands alone on its line.
std::vector<TextLine> WrapText(const ImFont& font, std::string_view text, float size, float width);

// Where the lines sit in the rectangle (screen axes, y up): the left end of a line of this
// width, and the top of a block of this many lines, by the label's alignment.
float LineLeft(float lineWidth, TextAnchor alignment, const Rect& rect);
float BlockTop(std::size_t lineCount, float size, TextAnchor alignment, const Rect& rect);
// The box the drawn lines cover; empty (zero size at the rectangle's centre) for no lines.
Rect TextBounds(const std::vector<TextLine>& lines, float size, TextAnchor alignment,
                const Rect& rect);

}  // namespace gw
