// A floor mirror drawn for real in a hidden window: the red box above it shows mirrored in
// the floor, the box on layer 4 does not, and without the mirror the floor is plain.
#include <gtest/gtest.h>

#include <climits>
#include <memory>

#include "cameras/mirror_reflection.h"
#include "gl_test_support.h"
#include "platform/core/engine.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_system.h"
#include "support/test_world.h"

namespace gw::test {
namespace {

// Red and green boxes over a white floor mirror at the origin, seen from above and behind,
// under a plain grey background, without fog.
constexpr const char* kMirrorYard = R"({"objects": [
    {"name": "RenderSettings", "components": [{"type": "RenderSettings",
                                                "fields": {"fogDensity": 0}}]},
    {"name": "Eye", "transform": {"position": [0, 2, -6], "rotation": [20, 0, 0]},
     "components": [{"type": "Camera", "fields": {"clearFlags": "SolidColor",
                                                  "backgroundColor": "#404040"}}]},
    {"name": "Floor", "transform": {"scale": [10, 1, 10]}, "components": [
        {"type": "MeshRenderer", "fields": {"mesh": "plane", "material": "material:mirror"}},
        {"type": "MirrorReflection"}]},
    {"name": "Red", "transform": {"position": [-1, 1, 3]}, "components": [
        {"type": "MeshRenderer", "fields": {"mesh": "box", "material": "material:red"}}]},
    {"name": "Green", "layer": 4, "transform": {"position": [1, 1, 3]}, "components": [
        {"type": "MeshRenderer", "fields": {"mesh": "box", "material": "material:green"}}]}]})";

class MirrorDrawing : public GlTest {
  protected:
    void SetUp() override {
        GlTest::SetUp();
        if (IsSkipped()) return;
        world = std::make_unique<TestWorld>(nullptr, true);
        world->assets.Write("materials/mirror.json",
                            R"({"reflectivity": 1, "textures": {"_ReflectionTex": null}})");
        world->assets.Write("materials/red.json", R"({"color": "#E02020"})");
        world->assets.Write("materials/green.json", R"({"color": "#20E020"})");
        render = world->engine.system<RenderSystem>();
        ASSERT_TRUE(render->AttachContext(context_.get()));
        ASSERT_TRUE(world->Load(kMirrorYard));
    }
    void TearDown() override {
        world.reset();
        GlTest::TearDown();
    }
    glm::u8vec4 SeenAt(const Image& picture, glm::vec3 point) {
        const CameraView view = world->Object("Eye").GetComponent<Camera>()->BuildView();
        const glm::ivec2 at = PixelOf(view, point, {picture.width, picture.height});
        return picture.Pixel(at.x, at.y);
    }
    // The colour where the eye sees this point's mirror image in the floor.
    glm::u8vec4 MirroredAt(const Image& picture, glm::vec3 point) {
        return SeenAt(picture, {point.x, -point.y, point.z});
    }
    Image Frame() {
        world->Step();
        return ReadPixels(nullptr, render->screenSize());
    }

    std::unique_ptr<TestWorld> world;
    RenderSystem* render = nullptr;
};

TEST_F(MirrorDrawing, TheFloorShowsTheBoxAboveItButNotLayerFour) {
    const Image picture = Frame();
    ASSERT_FALSE(picture.empty());
    const glm::u8vec4 red = MirroredAt(picture, {-1, 1, 3});
    EXPECT_GT(red.r, red.g + 60) << "the red box, mirrored";
    EXPECT_GT(red.r, red.b + 60);
    // Through a mirror that reflects everything, the box's front face looks as it does
    // directly; drawn with the wrong faces, it would be its dark inside.
    const glm::u8vec4 direct = SeenAt(picture, {-1, 1, 3});
    EXPECT_NEAR(red.r, direct.r, 25);
    EXPECT_NEAR(red.g, direct.g, 25);
    const glm::u8vec4 green = MirroredAt(picture, {1, 1, 3});
    EXPECT_LT(green.g, green.r + 30) << "layer 4 is never reflected";
}

// Under a sky the reflection is drawn straight into its texture in finished colours, with no
// picture of its own to compose: the mirrored box looks as it does through a composed one.
TEST_F(MirrorDrawing, UnderASkyTheReflectionShowsTheBoxInItsOwnColours) {
    const glm::u8vec4 composed = MirroredAt(Frame(), {-1, 1, 3});
    world->Object("Eye").GetComponent<Camera>()->clearFlags = CameraClearFlags::Skybox;
    const glm::u8vec4 straight = MirroredAt(Frame(), {-1, 1, 3});
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(straight[c], composed[c], 4) << c;
}

// A mirror tile a fraction of the picture across gets the whole reflection texture for its
// own place on the screen, and still shows the box where the eye expects it.
TEST_F(MirrorDrawing, ASmallMirrorIsDrawnForItsOwnPlaceOnTheScreen) {
    GameObject& floor = world->Object("Floor");
    floor.transform().SetLocalScale({2, 1, 2});
    const Image picture = Frame();
    ASSERT_FALSE(picture.empty());
    const glm::u8vec4 red = MirroredAt(picture, {-1, 1, 3});
    EXPECT_GT(red.r, red.g + 60) << "the red box, mirrored in the tile";
    const glm::vec4 rect = floor.GetComponent<MeshRenderer>()->sharedMaterial()->reflectionRect;
    EXPECT_LT(rect.z, 0.5f);
    EXPECT_LT(rect.w, 0.5f);
    // The tile's centre lies inside the rect.
    const CameraView view = world->Object("Eye").GetComponent<Camera>()->BuildView();
    const glm::vec4 clip = view.projection * view.view * glm::vec4(0, 0, 0, 1);
    const glm::vec2 centre = (glm::vec2(clip) / clip.w + 1.0f) * 0.5f;
    EXPECT_GT(centre.x, rect.x);
    EXPECT_LT(centre.x, rect.x + rect.z);
    EXPECT_GT(centre.y, rect.y);
    EXPECT_LT(centre.y, rect.y + rect.w);
}

// A size the driver cannot make, or none at all, still draws: the texture keeps to the
// window (320 x 180 here) and to the driver's limit, and the box still shows in the floor.
TEST_F(MirrorDrawing, AnySizeAskedForDrawsAtOneTheDriverAndTheWindowAllow) {
    ASSERT_GT(RenderTexture::LargestSize(), 0) << "the driver's limit, with a context";
    auto* mirror = world->Object("Floor").GetComponent<MirrorReflection>();
    for (const int asked : {INT_MAX, 16384, 0, -7}) {
        SCOPED_TRACE(asked);
        mirror->m_TextureSize = asked;
        const Image picture = Frame();
        ASSERT_FALSE(picture.empty());
        ASSERT_TRUE(mirror->m_ReflectionTexture);
        const int used = mirror->m_ReflectionTexture->width();
        EXPECT_EQ(used, asked > 0 ? 320 : 16);
        EXPECT_LE(used, RenderTexture::LargestSize());
        const glm::u8vec4 red = MirroredAt(picture, {-1, 1, 3});
        EXPECT_GT(red.r, red.g + 40) << "the red box, mirrored";
    }
}

TEST_F(MirrorDrawing, WithoutTheMirrorTheFloorIsPlain) {
    world->Object("Floor").GetComponent<MirrorReflection>()->SetEnabled(false);
    const Image picture = Frame();
    ASSERT_FALSE(picture.empty());
    const glm::u8vec4 floor = MirroredAt(picture, {-1, 1, 3});
    EXPECT_LT(std::abs(int(floor.r) - int(floor.g)), 30) << "no red in a plain white floor";
}

}  // namespace
}  // namespace gw::test
