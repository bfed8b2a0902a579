// What a scene's sky does to its light: cloud turns the sun's direct light into light from
// the whole sky and softens the shadows; a tint colours both; a clear sky changes nothing.
#include <gtest/gtest.h>

#include "platform/render/lighting.h"

namespace gw {
namespace {

TEST(SkyLight, CloudSpreadsTheSunOverTheSkyAndATintColoursTheLight) {
    const Lighting clear = [] {
        Lighting l;
        ApplySkyLight(l);
        return l;
    }();
    const Lighting plain;
    EXPECT_EQ(clear.sun.intensity, plain.sun.intensity);
    EXPECT_EQ(clear.ambientSky, plain.ambientSky);
    EXPECT_EQ(clear.shadows.softness, plain.shadows.softness);

    Lighting cloudy;
    cloudy.sky.sunShare = 0.25f;
    ApplySkyLight(cloudy);
    EXPECT_FLOAT_EQ(cloudy.sun.intensity, 0.25f * plain.sun.intensity);
    EXPECT_GT(cloudy.ambientSky.g, plain.ambientSky.g + 0.2f) << "the sky takes the sun's light";
    EXPECT_GT(cloudy.shadows.softness, 2 * plain.shadows.softness);

    Lighting evening;
    evening.sky.lightColor = {1.0f, 0.6f, 0.3f};
    ApplySkyLight(evening);
    EXPECT_FLOAT_EQ(evening.sun.color.b, 0.3f * plain.sun.color.b);
    EXPECT_LT(evening.ambientSky.b, plain.ambientSky.b);
    EXPECT_GT(evening.ambientSky.b, 0.3f * plain.ambientSky.b) << "the shade keeps some blue";
}

}  // namespace
}  // namespace gw
