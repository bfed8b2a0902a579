// Mip levels made on the CPU: averaged as light, any size down to one pixel.
#include "platform/render/image.h"

#include <gtest/gtest.h>

namespace gw {
namespace {

Image Filled(int width, int height, glm::u8vec4 colour) {
    Image image(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) image.SetPixel(x, y, colour);
    }
    return image;
}

TEST(HalfSize, AveragesLightNotTheEncodedValues) {
    // Alpha alternates along with the colour to show that it is averaged as a plain number: 2 x
    // 255 / 4 = 127.5, rounded to 128.
    Image checker = Filled(2, 2, {0, 0, 0, 0});
    checker.SetPixel(0, 0, {255, 255, 255, 255});
    checker.SetPixel(1, 1, {255, 255, 255, 255});
    const Image half = HalfSize(checker);
    ASSERT_EQ(half.width, 1);
    ASSERT_EQ(half.height, 1);
    // Half the light is 188 in sRGB; the mean of the bytes, 128, would darken far textures.
    EXPECT_EQ(half.Pixel(0, 0), glm::u8vec4(188, 188, 188, 128));
}

TEST(HalfSize, EverySizeShrinksToOnePixelAndKeepsAFlatColour) {
    const glm::u8vec4 colour{200, 90, 30, 255};
    // Odd and narrow sizes round down but never below one: 5 x 3 becomes 2 x 1, then 1 x 1.
    for (auto [width, height] : {std::pair{256, 256}, {128, 64}, {5, 3}, {1, 7}, {1, 1}}) {
        Image level = Filled(width, height, colour);
        int steps = 0;
        while (level.width > 1 || level.height > 1) {
            Image next = HalfSize(level);
            EXPECT_EQ(next.width, std::max(level.width / 2, 1));
            EXPECT_EQ(next.height, std::max(level.height / 2, 1));
            level = std::move(next);
            // 256 needs eight halvings, so the limit only ends the loop if a level stops
            // shrinking.
            ASSERT_LT(++steps, 10);
        }
        EXPECT_EQ(HalfSize(level).width, 1);
        // Compared exactly, so rounding between encoded and linear values must not drift over
        // repeated halvings.
        EXPECT_EQ(level.Pixel(0, 0), colour) << width << " x " << height;
    }
}

TEST(Flipped, TurnsTheRowsOver) {
    Image image = Filled(3, 2, {1, 2, 3, 4});
    // The marked pixel sits in a corner, so turning the picture by 180 degrees would put it in
    // column 0 and fail.
    image.SetPixel(2, 0, {9, 9, 9, 9});
    const Image flipped = Flipped(image);
    EXPECT_EQ(flipped.Pixel(2, 1), glm::u8vec4(9, 9, 9, 9));
    EXPECT_EQ(flipped.Pixel(2, 0), glm::u8vec4(1, 2, 3, 4));
}

}  // namespace
}  // namespace gw
