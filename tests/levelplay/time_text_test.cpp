/*
 * Checks that TimeText drops fractions instead of rounding them, pads each part to at least two
 * digits and turns negative or damaged values into printable ones.
 */
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "levelplay/time_text.h"

namespace gw {
namespace {

TEST(TimeTextTest, MinutesAndSecondsAsTwoDigitsEach) {
    struct Case {
        float minutes, seconds;
        const char* text;
    };
    const Case cases[] = {
        {3, 7.4f, "03:07"},
        {12, 5, "12:05"},
        {0, 0, "00:00"},
        {0, 59.99f, "00:59"},
        {10, 10, "10:10"},
        {9, 9.999f, "09:09"},
        {120, 30, "120:30"},
        {1, 59, "01:59"},
        // The clock's last step can end a fraction below zero; it still reads 00.
        {1, -0.01f, "01:00"},
        {-1, -5, "00:00"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TimeText(c.minutes, c.seconds), c.text) << c.minutes << " min " << c.seconds;
    }
}

// NaN reads as 0, and a value too large to print, infinity included, is held at 999999999, so
// these texts hold digits only.
TEST(TimeTextTest, DamagedStoredTimesStillGiveDigits) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(TimeText(nan, nan), "00:00");
    EXPECT_EQ(TimeText(1e30f, std::numeric_limits<float>::infinity()), "999999999:999999999");
}

}  // namespace
}  // namespace gw
