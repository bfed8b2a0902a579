/*
 * Breaks text into lines and places them by anchor in a rectangle whose y points up. The lines
 * from WrapText are views into the caller's text, which must outlive them; LineLeft and BlockTop
 * give the positions that TextBounds combines.
 */
#include "platform/ui/text_layout.h"

#include <algorithm>
#include <cfloat>

#include <imgui.h>

namespace gw {

std::vector<TextLine> WrapText(const ImFont& font, std::string_view text, float size, float width) {
    std::vector<TextLine> lines;
    if (text.empty() || size <= 0.0f) return lines;
    const float fontScale = size / font.FontSize;
    const char* s = text.data();
    const char* end = s + text.size();
    while (s < end) {
        const char* lineEnd =
            width > 0.0f ? font.CalcWordWrapPositionA(fontScale, s, end, width) : end;
        lineEnd = std::find(s, lineEnd, '\n');
        if (lineEnd == s && *s != '\n') {
            // A glyph wider than the box: show it alone rather than loop.
            ++lineEnd;
            // Takes the UTF-8 continuation bytes (10xxxxxx) along, so a character is never split.
            while (lineEnd < end && (static_cast<unsigned char>(*lineEnd) & 0xC0) == 0x80)
                ++lineEnd;
        }
        // Trailing spaces are left out of the width, or they would push centred and right-aligned
        // lines to the left.
        const char* shownEnd = lineEnd;
        while (shownEnd > s && shownEnd[-1] == ' ') --shownEnd;
        const float shownWidth = font.CalcTextSizeA(size, FLT_MAX, 0.0f, s, shownEnd).x;
        lines.push_back({std::string_view(s, static_cast<std::size_t>(shownEnd - s)), shownWidth});
        s = lineEnd;
        // Only one newline is consumed, so blank lines survive as empty entries, while a newline
        // at the very end adds none. After a wrap the spaces are skipped instead.
        if (s < end && *s == '\n') {
            ++s;
        } else {
            while (s < end && *s == ' ') ++s;
        }
    }
    return lines;
}

float LineLeft(float lineWidth, TextAnchor alignment, const Rect& rect) {
    // The anchors are listed row by row, three to a row: MiddleRight is 5, so column 5 % 3 = 2
    // and, in BlockTop, row 5 / 3 = 1. Reordering the enum breaks both.
    switch (static_cast<int>(alignment) % 3) {
        case 0:
            return rect.min.x;
        case 1:
            return (rect.min.x + rect.max.x - lineWidth) * 0.5f;
        default:
            return rect.max.x - lineWidth;
    }
}

float BlockTop(std::size_t lineCount, float size, TextAnchor alignment, const Rect& rect) {
    const float total = size * static_cast<float>(lineCount);
    switch (static_cast<int>(alignment) / 3) {
        case 0:
            return rect.max.y;
        case 1:
            // Between 0 and 100, a block 40 high has its top at 70.
            return (rect.min.y + rect.max.y + total) * 0.5f;
        default:
            return rect.min.y + total;
    }
}

Rect TextBounds(const std::vector<TextLine>& lines, float size, TextAnchor alignment,
                const Rect& rect) {
    if (lines.empty()) return Rect{rect.center(), rect.center()};
    const float top = BlockTop(lines.size(), size, alignment, rect);
    // The inverted x range lets the first line set both sides.
    Rect bounds{{FLT_MAX, top - size * static_cast<float>(lines.size())}, {-FLT_MAX, top}};
    for (const TextLine& line : lines) {
        const float left = LineLeft(line.width, alignment, rect);
        bounds.min.x = std::min(bounds.min.x, left);
        bounds.max.x = std::max(bounds.max.x, left + line.width);
    }
    return bounds;
}

}  // namespace gw
