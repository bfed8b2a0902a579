// Material files: colours as authors pick them, made patterns, declared texture slots and
// sky materials, and every shipped material of the game.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/core/assets.h"
#include "platform/core/load_error.h"
#include "platform/render/image.h"
#include "platform/render/render_assets.h"

using ::testing::HasSubstr;

namespace gw {
namespace {

// Checks that material JSON becomes the right Material and that bad JSON is refused with a message
// naming the fault. The fixture builds an asset library and installs the render loaders on it
// before each test body runs. Parse then sends JSON text written in the test through ParseMaterial
// with that library, and ErrorOf turns the LoadError of a refused material into a string to match.
// The last two tests go by material name instead, through LoadMaterialFile and the library's Find.
class MaterialFiles : public testing::Test {
  protected:
    std::shared_ptr<Material> Parse(const char* json) {
        return ParseMaterial(Json::parse(json), "test", "materials/test.json", library);
    }
    // The "(accepted)" text makes a fault that slips through fail the substring checks with a
    // readable message. Only LoadError is caught, so an exception of another type escapes and
    // fails the test.
    std::string ErrorOf(const char* json) {
        try {
            Parse(json);
        } catch (const LoadError& e) {
            return e.what();
        }
        return "(accepted)";
    }
    AssetLibrary library{std::filesystem::temp_directory_path()};

    MaterialFiles() { InstallRenderAssetLoaders(library); }
};

TEST_F(MaterialFiles, ColoursAreWrittenAsPickedAndHeldAsLinearLight) {
    auto grey = Parse(R"({"color": "#808080"})");
    // 0x80 is 128, or 0.502 of full scale, which the sRGB curve turns into about 0.216 of linear
    // light.
    EXPECT_NEAR(grey->color.r, 0.2159f, 1e-3f);
    EXPECT_EQ(grey->color.a, 1);
    auto glass = Parse(R"({"color": [1, 1, 1, 0.25], "smoothness": 0.9, "reflectivity": 0.4})");
    EXPECT_EQ(glass->color, glm::vec4(1, 1, 1, 0.25f)) << "alpha is coverage, not light";
    EXPECT_FLOAT_EQ(glass->smoothness, 0.9f);
    EXPECT_FLOAT_EQ(glass->reflectivity, 0.4f);
    auto lamp = Parse(R"({"emission": [1, 0.5, 0], "emissionStrength": 4})");
    EXPECT_NEAR(lamp->emission.r, 4, 1e-4f);
    // The picked colour is made linear first and then multiplied by the strength: 0.5 becomes
    // about 0.214, and four times that is 0.856.
    EXPECT_NEAR(lamp->emission.g, 4 * SrgbToLinearValue(0.5f), 1e-4f);
    EXPECT_EQ(lamp->emission.b, 0);
    EXPECT_EQ(lamp->name, "test");
    EXPECT_FALSE(lamp->sky.has_value());
}

TEST_F(MaterialFiles, PatternsBecomeTheMainTextureAndSlotsCanBeDeclaredEmpty) {
    // A ground of one colour in light and shade is its surface texture alone.
    auto dirt = Parse(R"({"pattern": "dirt", "textureScale": 12})");
    ASSERT_NE(dirt->GetTexture(kSurfaceTex), nullptr);
    EXPECT_FALSE(dirt->HasTexture(kMainTex));
    EXPECT_EQ(dirt->pattern, "dirt");
    // A single number serves both axes, while the barrier below gives one for each.
    EXPECT_EQ(dirt->textureScale, glm::vec2(12));
    auto barrier = Parse(R"({"texture": {"type": "stripes", "colors": ["#FFFFFF", "#FF0000"],
                                         "count": 3, "size": 32}, "textureScale": [3, 1]})");
    auto* stripes = dynamic_cast<ImageTexture*>(barrier->GetTexture(kMainTex));
    ASSERT_NE(stripes, nullptr);
    EXPECT_EQ(stripes->size(), glm::ivec2(32));
    EXPECT_EQ(barrier->textureScale, glm::vec2(3, 1));
    const Image& image = stripes->image();
    // Green tells the two stripes apart, since red is full in both. A pixel blended between them
    // counts as neither, so each colour must appear pure somewhere in row 0.
    bool white = false, red = false;
    for (int x = 0; x < image.width; ++x) {
        glm::u8vec4 p = image.Pixel(x, 0);
        white = white || (p.r > 250 && p.g > 250);
        red = red || (p.r > 250 && p.g < 5);
    }
    EXPECT_TRUE(white && red) << "the two colours as written";

    // A null declares the slot without filling it: HasTexture says yes while GetTexture still
    // gives null. A slot that is not mentioned at all fails both.
    auto mirror = Parse(R"({"textures": {"_ReflectionTex": null}})");
    EXPECT_TRUE(mirror->HasTexture(kReflectionTex));
    EXPECT_EQ(mirror->GetTexture(kReflectionTex), nullptr);
    EXPECT_FALSE(mirror->HasTexture(kMainTex));

    auto screen = Parse(R"({"textures": {"_MainTex": "rendertexture:rear"}})");
    // The pointers must be equal, not just the sizes: whoever draws into "rear" and the material
    // showing it have to share one texture.
    EXPECT_EQ(screen->GetTexture(kMainTex), library.Find<RenderTexture>("rear").get());
}

TEST_F(MaterialFiles, SkyMaterialsHoldASky) {
    auto sky = Parse(R"({"shader": "sky", "topColor": "#000080", "horizonColor": [1, 1, 1],
                         "groundColor": "#404040", "sunSize": 2.5})");
    ASSERT_TRUE(sky->sky.has_value());
    EXPECT_NEAR(sky->sky->topColor.b, SrgbToLinearValue(128 / 255.0f), 1e-4f);
    EXPECT_EQ(sky->sky->horizonColor, glm::vec3(1));
    EXPECT_FLOAT_EQ(sky->sky->sunSize, 2.5f);
    auto plain = Parse(R"({"shader": "sky"})");
    // A key left out keeps the value a default SkyMaterial has.
    EXPECT_EQ(plain->sky->topColor, SkyMaterial{}.topColor) << "the default sky";
}

TEST_F(MaterialFiles, FaultsNameTheFileAndTheKey) {
    struct Case {
        const char* json;
        const char* mentions;
    };
    // Each case pairs a faulty material with a piece of the message it must give. Misspelt keys
    // are refused rather than ignored, at the top level and inside a pattern alike.
    for (const Case& c : {
             Case{R"({"color": "#12345"})", "color: bad colour #12345"},
             Case{R"({"color": [2, 0, 0]})", "color: colour components lie in 0..1"},
             Case{R"({"colour": [1, 0, 0]})", "unknown key \"colour\""},
             Case{R"({"pattern": "marble"})", "no pattern \"marble\"; there are: asphalt"},
             Case{R"({"pattern": {"type": "stripes", "colours": []}})", "unknown key \"colours\""},
             Case{R"({"pattern": "dirt", "texture": "grass"})", "name the same thing"},
             Case{R"({"pattern": "dirt", "textures": {"_MainTex": null}})",
                  "_MainTex is already the pattern"},
             Case{R"({"textures": {"_MainTex": "sprite:x"}})", "rendertexture:NAME"},
             Case{R"({"shader": "toon"})", "neither \"lit\" nor \"sky\""},
             Case{R"({"shader": "sky", "color": [1, 1, 1]})", "unknown key \"color\""},
             Case{R"([1, 2])", "a material is one object"},
         }) {
        SCOPED_TRACE(c.json);
        std::string error = ErrorOf(c.json);
        EXPECT_THAT(error, HasSubstr("materials/test.json: "));
        EXPECT_THAT(error, HasSubstr(c.mentions));
    }
}

TEST_F(MaterialFiles, NamesCannotClimbOutOfTheMaterialsFolder) {
    // A step upwards, an absolute path, a "." segment and an empty name all throw. A well-formed
    // name with no file behind it is no fault and gives null, as the last check shows.
    for (const char* name : {"../secrets", "/etc/passwd", "a/./b", ""}) {
        SCOPED_TRACE(name);
        EXPECT_THROW(LoadMaterialFile(library, name), LoadError);
    }
    EXPECT_EQ(LoadMaterialFile(library, "no_such_material"), nullptr);
}

// Every shipped material loads, and the skies the settings screen offers are skies.
TEST(ShippedMaterials, AllLoad) {
    AssetLibrary library(std::string(GW_SOURCE_DIR) + "/assets");
    InstallRenderAssetLoaders(library);
    int count = 0;
    // Every entry of the folder is taken for a material, whatever its extension, so a stray file
    // there fails this test.
    for (const auto& entry :
         std::filesystem::directory_iterator(std::string(GW_SOURCE_DIR) + "/assets/materials")) {
        std::string name = entry.path().stem().string();
        SCOPED_TRACE(name);
        std::shared_ptr<Material> material;
        ASSERT_NO_THROW(material = library.Find<Material>(name));
        ASSERT_NE(material, nullptr);
        ++count;
    }
    // Without this an empty folder would pass, as the loop would have checked nothing.
    EXPECT_GT(count, 0);
    for (const char* sky : {"sky_day", "sky_evening", "sky_overcast"}) {
        EXPECT_TRUE(library.Find<Material>(sky)->sky.has_value()) << sky;
    }
}

}  // namespace
}  // namespace gw
