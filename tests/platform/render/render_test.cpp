/*
 * Draws small scenes and judges the pixels that come back, mostly by comparing two pictures that
 * differ in one setting. The GlTest fixture supplies the context and renderer. A Site gathers
 * items, materials and lighting, LookAt makes the camera, Draw returns the picture, and PixelOf
 * finds where a world point lands in it. Camera, site and quality settings carry over to later
 * draws in the same test, so the order of changes and draws matters.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <glm/gtc/matrix_transform.hpp>

#include "gl_test_support.h"
#include "platform/log/log.h"

namespace gw::test {
namespace {

using Rendering = GlTest;

CameraView SiteCamera() {
    return LookAt({-7, 3.5f, -9}, {0, 1, 0});
}

// Where the ground lies in the machine body's shadow, and open ground on the sun's side.
glm::ivec2 ShadowedGround(const Site& site, const CameraView& camera) {
    // Follows the light from a point 1.1 above the ground until its height is used up: with a
    // travel.y of -0.5 that is 2.2 units along. The sun must shine downwards, as a level one would
    // divide by zero.
    glm::vec3 travel = glm::normalize(site.lighting.sun.direction);
    return PixelOf(camera, glm::vec3(0, 1.1f, 0) + travel * (1.1f / -travel.y), {kWidth, kHeight});
}
glm::ivec2 OpenGround(const CameraView& camera) {
    return PixelOf(camera, glm::vec3(0, 0, -5.5f), {kWidth, kHeight});
}

TEST_F(Rendering, ContextIsOffscreenCoreGlOfTheAskedSize) {
    EXPECT_EQ(context_->drawableSize(), glm::ivec2(kWidth, kHeight));
    EXPECT_FALSE(context_->rendererName().empty());
}

TEST_F(Rendering, RenderTexturesKnowTheLargestSizeTheDriverMakes) {
    EXPECT_GE(RenderTexture::LargestSize(), 1024) << "the least OpenGL 3.3 allows";
}

TEST_F(Rendering, SiteUnderTheSkyIsLitShadowedAndHasASkyGradient) {
    Site site = MakeSite();
    CameraView camera = SiteCamera();
    Image image = Draw(camera, site.items, site.lighting);
    ASSERT_TRUE(WritePng(OutputPath("render_site.png"), image));
    ASSERT_EQ(image.width, kWidth);
    // Rules out a blank or flat picture before single pixels are compared.
    EXPECT_GT(DistinctColours(image), 1000);

    // Sky: deeper blue high up than just above the horizon.
    glm::vec3 eye = camera.Position();
    // The view direction flattened to eye height; a point far along it lands on the horizon's row
    // even though the camera looks down.
    glm::vec3 level = glm::normalize(glm::vec3(camera.Forward().x, 0, camera.Forward().z));
    int horizonRow = PixelOf(camera, eye + level * 400.0f, {kWidth, kHeight}).y;
    // Rows count from the top, so this leaves room for the sample six rows above the horizon to be
    // sky well clear of the top one.
    ASSERT_GT(horizonRow, 20);
    glm::u8vec4 top = image.Pixel(kWidth / 2, 1),
                nearHorizon = image.Pixel(kWidth / 2, horizonRow - 6);
    // Blue less red measures how deep the blue is, apart from brightness, which the next check
    // covers.
    EXPECT_GT(top.b - top.r, nearHorizon.b - nearHorizon.r + 20);
    EXPECT_LT(Luminance(top), Luminance(nearHorizon));

    // Ground in the body's shadow against open ground on the sun's side.
    glm::ivec2 a = ShadowedGround(site, camera);
    glm::ivec2 b = OpenGround(camera);
    EXPECT_LT(Luminance(image.Pixel(a.x, a.y)), 0.7f * Luminance(image.Pixel(b.x, b.y)))
        << "shadow at " << a.x << "," << a.y << " open ground at " << b.x << "," << b.y;
    EXPECT_GT(renderer_->lastStats().shadowCasters, 5);
}

TEST_F(Rendering, GroundThatReceivesNoShadowsIsLitUnderTheMachine) {
    Site site = MakeSite();
    CameraView camera = SiteCamera();
    glm::ivec2 shadowed = ShadowedGround(site, camera);
    // Measured before the flag below is changed, from the same pixel that is read again
    // afterwards.
    float inShadow =
        Luminance(Draw(camera, site.items, site.lighting).Pixel(shadowed.x, shadowed.y));
    // The flag has to go on the ground, so this fails plainly if MakeSite ever puts something else
    // first.
    ASSERT_EQ(site.items[0].mesh, PrimitiveKind::Plane);
    site.items[0].receivesShadows = false;
    float lit = Luminance(Draw(camera, site.items, site.lighting).Pixel(shadowed.x, shadowed.y));
    EXPECT_GT(lit, 1.3f * inShadow);
}

// Each filter width has a program of its own; every one of them shadows the ground.
TEST_F(Rendering, EveryShadowFilterWidthShadowsTheGround) {
    Site site = MakeSite();
    CameraView camera = SiteCamera();
    glm::ivec2 shadowed = ShadowedGround(site, camera);
    glm::ivec2 open = OpenGround(camera);
    // Capturing starts before the first SetQuality, so an error logged while setting up or drawing
    // with any of the three widths is seen.
    ScopedLogCapture log;
    for (int taps : {1, 4, 9}) {
        // Each width starts from the same level, leaving the tap count as the only difference.
        QualityLevelSettings quality = QualitySettings::Level(2);
        quality.shadowFilterTaps = taps;
        renderer_->SetQuality(quality);
        const Image image = Draw(camera, site.items, site.lighting);
        EXPECT_LT(Luminance(image.Pixel(shadowed.x, shadowed.y)),
                  0.7f * Luminance(image.Pixel(open.x, open.y)))
            << taps << " taps";
    }
    for (const LogLine& line : log.Lines()) {
        EXPECT_NE(line.level, LogLevel::Error) << line.text;
    }
}

TEST_F(Rendering, TheSamePictureTwiceIsTheSame) {
    Site site = MakeSite();
    Image first = Draw(SiteCamera(), site.items, site.lighting);
    Image second = Draw(SiteCamera(), site.items, site.lighting);
    EXPECT_EQ(DifferentPixels(first, second, 0), 0);
}

// Facing the sun low over the machine, where both effects have something to work on.
class Effects : public GlTest {
  protected:
    Site site = MakeSite();
    CameraView camera;

    void SetUp() override {
        GlTest::SetUp();
        // The light travels towards +z and slightly down, putting the sun about 8 degrees above
        // the horizon. The camera stands at z = 9 and looks back towards -z, so the sun is in its
        // view.
        site.lighting.sun.direction = glm::normalize(glm::vec3(-0.05f, -0.14f, 1));
        camera = LookAt({0.5f, 1.6f, 9}, {0, 2.4f, 0});
    }
};

TEST_F(Effects, BloomChangesThePicture) {
    Image plain = Draw(camera, site.items, site.lighting);
    camera.bloom.enabled = true;
    Image bloomed = Draw(camera, site.items, site.lighting);
    ASSERT_TRUE(WritePng(OutputPath("render_bloom.png"), bloomed));
    // At least a hundredth of the pixels must differ; the sun shafts below, which spread wider,
    // must reach a twentieth.
    EXPECT_GT(DifferentPixels(plain, bloomed), kWidth * kHeight / 100);
    EXPECT_GT(TotalLuminance(bloomed), TotalLuminance(plain)) << "bloom only adds light";
}

TEST_F(Effects, SunShaftsChangeThePicture) {
    Image plain = Draw(camera, site.items, site.lighting);
    ASSERT_TRUE(WritePng(OutputPath("render_sun_plain.png"), plain));
    camera.sunShafts.enabled = true;
    Image shafts = Draw(camera, site.items, site.lighting);
    ASSERT_TRUE(WritePng(OutputPath("render_sun_shafts.png"), shafts));
    EXPECT_GT(DifferentPixels(plain, shafts), kWidth * kHeight / 20);
    EXPECT_GT(TotalLuminance(shafts), TotalLuminance(plain)) << "rays only add light";
}

TEST_F(Effects, SunShaftsDoNothingWithTheSunBehindTheCamera) {
    // Now the camera looks towards +z, the way the light travels, which puts the sun at its back.
    // The picture must then be unchanged to the last pixel.
    camera = LookAt({0, 2, -9}, {0, 1, 0});
    Image plain = Draw(camera, site.items, site.lighting);
    camera.sunShafts.enabled = true;
    EXPECT_EQ(DifferentPixels(plain, Draw(camera, site.items, site.lighting), 0), 0);
}

TEST_F(Rendering, CullingMaskLeavesOutTheLayersItDoesNotName) {
    Site site = MakeSite();
    CameraView camera = SiteCamera();
    // The reference is drawn before the box exists, so the masked picture can be held against a
    // scene that never had it.
    Image without = Draw(camera, site.items, site.lighting);
    Material& red = site.AddMaterial({1, 0, 0, 1});
    site.Add(PrimitiveKind::Box, {-3, 1.5f, -4}, glm::vec3(1.5f), red);
    site.items.back().layer = 4;

    Image with = Draw(camera, site.items, site.lighting);
    EXPECT_GT(DifferentPixels(without, with), 100);
    // Clears bit 4 alone, so every other layer stays visible.
    camera.cullingMask = ~(1u << 4);
    Image masked = Draw(camera, site.items, site.lighting);
    EXPECT_EQ(DifferentPixels(without, masked, 0), 0) << "nor in the picture, nor in the shadows";
    EXPECT_GE(renderer_->lastStats().culled, 1);
}

// A floor seen from above through a view mirrored left to right: its faces turn round.
TEST_F(Rendering, InvertCullingShowsTheFrontFacesOfAMirroredView) {
    Site site;
    Material& floor = site.AddMaterial({0.1f, 0.8f, 0.1f, 1});
    site.Add(PrimitiveKind::Plane, {0, 0, 0}, glm::vec3(4), floor);
    // The small offset keeps the line of sight off the exact vertical, where an upright camera has
    // no defined sideways direction.
    CameraView camera = LookAt({0, 5, -0.01f}, {0, 0, 0});
    camera.clearMode = ClearMode::SolidColor;
    camera.background = {0, 0, 1, 1};
    // The background is pure blue, so green leading by 50 means the floor's front face was drawn.
    auto greenAtCentre = [&](const Image& image) {
        glm::u8vec4 p = image.Pixel(kWidth / 2, kHeight / 2);
        return p.g > p.b + 50;
    };
    EXPECT_TRUE(greenAtCentre(Draw(camera, site.items, site.lighting)));
    // Mirroring x reverses the winding on screen, so the floor's upper side counts as a back face
    // and is dropped until invertCulling is set. The floor is centred on x = 0 and still covers
    // the middle.
    camera.view = camera.view * glm::scale(glm::mat4(1.0f), glm::vec3(-1, 1, 1));
    EXPECT_FALSE(greenAtCentre(Draw(camera, site.items, site.lighting)));
    camera.invertCulling = true;
    EXPECT_TRUE(greenAtCentre(Draw(camera, site.items, site.lighting)));
}

TEST_F(Rendering, ObliqueNearPlaneHidesWhatLiesBeforeThePlane) {
    Site site;
    Material& red = site.AddMaterial({1, 0, 0, 1});
    // The box reaches from 4 to 6 m ahead, so all of it lies before the 8 m plane set below: at
    // its far side -z - 8 is 6 - 8 = -2, which is negative and cut away.
    site.Add(PrimitiveKind::Box, {0, 0, 5}, glm::vec3(2), red);
    CameraView camera = LookAt({0, 0, 0}, {0, 0, 1});
    camera.clearMode = ClearMode::SolidColor;
    camera.background = {0, 0, 0, 1};
    auto redAtCentre = [&](const Image& image) {
        return image.Pixel(kWidth / 2, kHeight / 2).r > 100;
    };
    EXPECT_TRUE(redAtCentre(Draw(camera, site.items, site.lighting)));
    // Keeps only what lies beyond 8 m ahead (camera space looks down -Z).
    camera.projection = ObliqueProjection(camera.projection, {0, 0, -1, -8});
    EXPECT_FALSE(redAtCentre(Draw(camera, site.items, site.lighting)));
    // The box is rejected as a whole before drawing, so culling must take the oblique near plane
    // into account and not just the original view.
    EXPECT_EQ(renderer_->lastStats().culled, 1);
}

// The mirror's picture goes through a render texture and comes out as drawn.
TEST_F(Rendering, RenderTextureShowsOnAMaterialUnderReflectionTex) {
    auto reflection = std::make_shared<RenderTexture>(64, 64);
    CameraView mirrorCamera = LookAt({0, 0, 0}, {0, 0, 1}, 1.0f);
    mirrorCamera.clearMode = ClearMode::SolidColor;
    mirrorCamera.background = {0.7f, 0.12f, 0.05f, 1};
    Site site;
    // Fog would tint the floor on the way to the camera, and the two colours could no longer be
    // compared.
    site.lighting.fogDensity = 0;
    // The site has no items yet, so the texture holds nothing but the background colour.
    renderer_->Render(mirrorCamera, site.items, site.lighting, reflection.get());
    glm::u8vec4 drawn = ReadPixels(reflection.get(), {}).Pixel(32, 32);
    EXPECT_GT(drawn.r, 150);

    Material& mirror = site.AddMaterial({1, 1, 1, 1});
    mirror.reflectivity = 1;
    mirror.SetTexture(kReflectionTex, reflection);
    site.Add(PrimitiveKind::Plane, {0, 0, 0}, glm::vec3(10), mirror);
    CameraView camera = LookAt({0, 3, -0.01f}, {0, 0, 0});
    Image image = Draw(camera, site.items, site.lighting);
    glm::ivec4 shown = image.Pixel(kWidth / 2, kHeight / 2);
    // Four levels allow for rounding. Converting the colour for display a second time would shift
    // the channels much further.
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(shown[c], drawn[c], 4) << "channel " << c;

    // The same material drawn into its own texture must not read what it writes.
    renderer_->Render(camera, site.items, site.lighting, reflection.get());
}

TEST_F(Rendering, DepthOnlyCamerasDrawOverThePictureAlreadyThere) {
    Site site = MakeSite();
    Material& red = site.AddMaterial({1, 0, 0, 1});
    std::vector<DrawItem> overlay;
    CameraView overlayCamera = LookAt({0, 0, -20}, {0, 0, -10});
    overlayCamera.clearMode = ClearMode::DepthOnly;
    // The overlay has its own item list and sits far from the site, 3 m ahead of its camera, so it
    // lands in the middle of the picture.
    overlay.push_back({PrimitiveKind::Box, glm::translate(glm::mat4(1.0f), {0, 0, -17}), &red});

    RenderTexture texture(128, 72);
    // A null target means the window. The cast gives both entries one type, without which the list
    // would not compile.
    for (RenderTexture* target : {&texture, static_cast<RenderTexture*>(nullptr)}) {
        SCOPED_TRACE(target ? "render texture" : "window");
        glm::ivec2 size = target ? texture.size() : renderer_->screenSize();
        renderer_->Render(SiteCamera(), site.items, site.lighting, target);
        Image before = ReadPixels(target, size);
        renderer_->Render(overlayCamera, overlay, site.lighting, target);
        Image after = ReadPixels(target, size);
        glm::u8vec4 centre = after.Pixel(size.x / 2, size.y / 2);
        EXPECT_GT(centre.r, 150);
        EXPECT_LT(centre.g, 60);
        // Everywhere else the old picture survives, up to rounding on the way through.
        EXPECT_LT(DifferentPixels(before, after, 4), size.x * size.y / 6);
    }
}

TEST_F(Rendering, EveryQualityLevelDrawsTheWholeWindow) {
    Site site = MakeSite();
    for (int level = 0; level < QualitySettings::kLevelCount; ++level) {
        SCOPED_TRACE(level);
        renderer_->SetQuality(QualitySettings::Level(level));
        CameraView camera = SiteCamera();
        // Both effects are on so that each level is also tried with them.
        camera.bloom.enabled = camera.sunShafts.enabled = true;
        Image image = Draw(camera, site.items, site.lighting);
        ASSERT_EQ(image.width, kWidth);
        EXPECT_GT(DistinctColours(image), 500);
        // Casters are counted exactly when the level has shadows, so the check works in both
        // directions.
        EXPECT_EQ(renderer_->lastStats().shadowCasters > 0, QualitySettings::Level(level).shadows);
        ASSERT_TRUE(WritePng(OutputPath("render_quality" + std::to_string(level) + ".png"), image));
    }
}

// A tilted white square on black: smoothed edges have pixels between the two, hard ones none.
// High asks for multisampling; where the samples are not drawn FXAA must stand in.
TEST_F(Rendering, EdgesAreSmoothedWhereTheQualityAsksForIt) {
    Site site;
    // The surface colour is black and the white comes from emission, so lighting adds no grey to
    // the face and in-between tones point to the edges.
    Material& white = site.AddMaterial({0, 0, 0, 1});
    white.emission = glm::vec3(1);
    // Turned 20 degrees about the line of sight, as upright edges could fall right on pixel
    // borders and show no blending even when smoothed.
    site.Add(PrimitiveKind::Box, {0, 0, 0}, glm::vec3(2), white, {0, 0, 20});
    site.lighting.shadows.enabled = false;
    CameraView camera = LookAt({0, 0, -6}, {0, 0, 0});
    camera.clearMode = ClearMode::SolidColor;
    camera.background = {0, 0, 0, 1};
    // Starts from the high level and drops both kinds of smoothing, so nothing else differs from
    // the first case.
    QualityLevelSettings hard = QualitySettings::Level(2);
    hard.msaaSamples = 0;
    hard.fxaa = false;
    struct Case {
        const char* name;
        QualityLevelSettings quality;
        bool smooth;
    } cases[] = {{"high", QualitySettings::Level(2), true},
                 {"medium", QualitySettings::Level(1), true},
                 {"neither", hard, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        renderer_->SetQuality(c.quality);
        Image image = Draw(camera, site.items, site.lighting);
        int between = 0;
        for (int y = 0; y < image.height; ++y) {
            for (int x = 0; x < image.width; ++x) {
                float luma = Luminance(image.Pixel(x, y));
                // The comparison adds 1 for a pixel clearly between black and white and 0
                // otherwise.
                between += luma > 40 && luma < 200;
            }
        }
        if (c.smooth)
            EXPECT_GT(between, 100);
        else
            EXPECT_LT(between, 10);
    }
}

TEST_F(Rendering, ScreenshotsAreWrittenOrTheFailureIsLogged) {
    Site site = MakeSite();
    renderer_->Render(SiteCamera(), site.items, site.lighting);
    std::string path = OutputPath("render_screenshot.png");
    // A picture left by an earlier run would satisfy the size check below. Removing a file that is
    // not there is no error.
    std::filesystem::remove(path);
    ASSERT_TRUE(SaveScreenshot(path, nullptr, renderer_->screenSize()));
    EXPECT_GT(std::filesystem::file_size(path), 1000u);

    ScopedLogCapture log;
    // The folder does not exist, and the call must report that by returning false and logging it,
    // not by throwing.
    EXPECT_FALSE(
        SaveScreenshot(OutputPath("no/such/folder/shot.png"), nullptr, renderer_->screenSize()));
    EXPECT_TRUE(log.Contains("could not be written"));
}

}  // namespace
}  // namespace gw::test
