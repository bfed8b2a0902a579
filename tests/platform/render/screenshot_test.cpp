// Saving a picture as PNG: what is written reads back as it was, and every way the file can
// fail (it does not open, a write or the close fails) is a false with a log line.
#include "platform/render/screenshot.h"

#include <gtest/gtest.h>
#include <stb_image.h>

#include "platform/log/log.h"
#include "support/temp_folder.h"

namespace gw::test {
namespace {

// Noise, so that the PNG is about as large as the pixels.
Image Noise(int width, int height) {
    Image image(width, height);
    std::uint32_t state = 12345;
    for (std::uint8_t& byte : image.rgba) {
        state = state * 1664525u + 1013904223u;
        byte = static_cast<std::uint8_t>(state >> 24);
    }
    return image;
}

TEST(WritePng, WhatIsWrittenReadsBack) {
    TempFolder dir;
    const std::string path = (dir / "shot.png").string();
    const Image image = Noise(40, 30);
    ASSERT_TRUE(WritePng(path, image));
    int width = 0, height = 0, channels = 0;
    unsigned char* pixels = stbi_load(path.c_str(), &width, &height, &channels, 4);
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(width, 40);
    EXPECT_EQ(height, 30);
    EXPECT_TRUE(std::equal(image.rgba.begin(), image.rgba.end(), pixels));
    stbi_image_free(pixels);
}

TEST(WritePng, AFileThatCannotBeWrittenIsAFailureWithTheReasonLogged) {
    TempFolder dir;
    struct Case {
        std::string path;
        const char* reason;
    } cases[] = {
        {"/dev/full", "No space left on device"},  // opens, but no byte gets written
        {(dir / "no/such/folder/shot.png").string(), "No such file or directory"},
    };
    // Larger than any stdio buffer, and small enough to stay in one: both ways of failing.
    for (const Image& image : {Noise(256, 256), Noise(4, 4)}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.path + " at " + std::to_string(image.width));
            ScopedLogCapture log;
            EXPECT_FALSE(WritePng(c.path, image));
            EXPECT_TRUE(log.Contains("Screenshot " + c.path + " could not be written"));
            EXPECT_TRUE(log.Contains(c.reason));
        }
    }
}

}  // namespace
}  // namespace gw::test
