/*
 * Checks without a GL context that a material tells a slot declared empty from one never set and
 * lets go of a texture it replaces, and that a render texture corrects an unusable size or depth.
 */
#include "platform/render/material.h"

#include <gtest/gtest.h>

#include "platform/render/render_texture.h"

namespace gw {
namespace {

// Works without GL: textures make their GL objects only when first drawn.
TEST(Material, PropertiesCanBeDeclaredEmptyThenFilled) {
    Material mirror;
    EXPECT_FALSE(mirror.HasTexture(kReflectionTex));
    mirror.SetTexture(kReflectionTex, nullptr);
    EXPECT_TRUE(mirror.HasTexture(kReflectionTex));
    EXPECT_EQ(mirror.GetTexture(kReflectionTex), nullptr);

    auto first = std::make_shared<RenderTexture>(256, 256);
    auto second = std::make_shared<RenderTexture>(512, 512);
    mirror.SetTexture(kReflectionTex, first);
    mirror.SetTexture(kReflectionTex, second);
    EXPECT_EQ(mirror.GetTexture(kReflectionTex), second.get());
    // Setting a slot again overwrites its entry, so the count stays at one.
    EXPECT_EQ(mirror.textures.size(), 1u);
    EXPECT_FALSE(mirror.HasTexture(kMainTex));
    // The local variable is the one owner left; a count of 2 would mean the material still held
    // the old texture.
    EXPECT_EQ(first.use_count(), 1) << "the replaced texture is let go";
}

TEST(RenderTexture, ExistsWithoutGlAndKeepsASensibleSize) {
    RenderTexture texture(0, -3, 7);
    // Both 0 and -3 are raised to 1. Depth bits move to a supported value: 7 becomes 16 and 32
    // becomes 24, while 0 stays 0.
    EXPECT_EQ(texture.size(), glm::ivec2(1, 1));
    EXPECT_EQ(texture.depthBits(), 16);
    EXPECT_EQ(texture.GlTexture(), 0u);
    EXPECT_EQ(RenderTexture(8, 8, 0).depthBits(), 0);
    EXPECT_EQ(RenderTexture(8, 8, 32).depthBits(), 24);
}

}  // namespace
}  // namespace gw
