// Lines of a label as the painter draws them: wrapped at words and line breaks, and placed
// in the box by the label's alignment; what the layout checks of the screens measure.

#include <gtest/gtest.h>

#include "platform/ui/text_layout.h"
#include "platform/ui/ui_frame.h"

namespace gw {
namespace {

class TextLayoutTest : public ::testing::Test {
  protected:
    float Width(std::string_view text) const { return WrapText(font(), text, 20, 0)[0].width; }
    const ImFont& font() const { return frame.font(); }

    UiFrame frame;
};

TEST_F(TextLayoutTest, WrapsAtWordsAndLineBreaksWithoutTrailingSpaces) {
    const float both = Width("BULL BAR");
    EXPECT_EQ(WrapText(font(), "BULL BAR", 20, both + 1).size(), 1u);
    const std::vector<TextLine> narrow = WrapText(font(), "BULL BAR", 20, both - 1);
    ASSERT_EQ(narrow.size(), 2u);
    EXPECT_EQ(narrow[0].text, "BULL");
    EXPECT_EQ(narrow[0].width, Width("BULL"));
    EXPECT_EQ(narrow[1].text, "BAR");
    const std::vector<TextLine> broken = WrapText(font(), "Best\nTime", 20, 0);
    ASSERT_EQ(broken.size(), 2u);
    EXPECT_EQ(broken[1].text, "Time");
    EXPECT_TRUE(WrapText(font(), "", 20, 100).empty());
}

// A label too narrow for its word grows taller than its box: that is how a cut shows.
TEST_F(TextLayoutTest, AWordWiderThanTheBoxBreaksBetweenItsLetters) {
    const std::vector<TextLine> lines = WrapText(font(), "GARAGE", 20, Width("GARAGE") - 1);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].text, "GARAG");
    EXPECT_EQ(WrapText(font(), "W", 20, 1).size(), 1u) << "a letter wider than the box";
}

TEST_F(TextLayoutTest, TheBlockSitsInTheBoxByItsAlignment) {
    const Rect box{{100, 100}, {300, 200}};
    const std::vector<TextLine> lines = WrapText(font(), "ab\ncd", 20, 0);
    const float w = std::max(lines[0].width, lines[1].width);
    struct Case {
        TextAnchor alignment;
        Rect bounds;
    };
    const Case cases[] = {
        {TextAnchor::UpperLeft, {{100, 160}, {100 + w, 200}}},
        {TextAnchor::MiddleCenter, {{200 - w / 2, 130}, {200 + w / 2, 170}}},
        {TextAnchor::LowerRight, {{300 - w, 100}, {300, 140}}},
    };
    for (const Case& c : cases) {
        const Rect bounds = TextBounds(lines, 20, c.alignment, box);
        EXPECT_NEAR(bounds.min.x, c.bounds.min.x, 1e-3);
        EXPECT_NEAR(bounds.min.y, c.bounds.min.y, 1e-3);
        EXPECT_NEAR(bounds.max.x, c.bounds.max.x, 1e-3);
        EXPECT_NEAR(bounds.max.y, c.bounds.max.y, 1e-3);
    }
}

}  // namespace
}  // namespace gw
