// Planar mirrors without a window: their maths, and what one draw of a camera that sees them
// makes, hands over and cleans up.
#include <gtest/gtest.h>

#include <climits>
#include <utility>

#include <glm/gtx/quaternion.hpp>

#include "cameras/mirror_reflection.h"
#include "platform/log/log.h"
#include "platform/render/material.h"
#include "platform/render/quality_level.h"
#include "platform/render/skybox.h"
#include "support/test_world.h"

namespace gw::test {
namespace {

// Checks planar mirrors in two ways: by calling the static maths on its own, and by rendering
// scene cameras in a world without a window. In the second kind a test calls Render on a source
// camera, the mirrors in the scene react during that draw, and the test then reads what they left
// behind: their list of reflection cameras, their texture and the texture slot of their material.
// Nothing is made until a camera renders, so each test renders before it looks. A static flag
// shared by all mirrors marks that a reflection is being drawn.
glm::vec3 ApplyPoint(const glm::mat4& m, glm::vec3 p) {
    return glm::vec3(m * glm::vec4(p, 1.0f));
}

// Where a camera whose view was set by hand looks from.
glm::vec3 EyeOf(const Camera& camera) {
    // The inverse of a view matrix takes camera space to the world, so its last column is where
    // the camera's origin lands. The transform cannot be used here, because a reflection camera's
    // view is set apart from its transform, which goes back to the source camera's place.
    return glm::vec3(glm::inverse(camera.worldToCameraMatrix())[3]);
}

TEST(MirrorMaths, TheReflectionMatrixMirrorsPointsInThePlane) {
    // Starts as all zeros, not as an identity, so the calculation has to write each element the
    // result depends on.
    glm::mat4 m(0.0f);
    // The plane is a normal in xyz and a distance term in w: points with y - 0.07 = 0 lie on it. A
    // height h maps to h - 2(h - 0.07) = 0.14 - h, so 5 becomes -4.86.
    MirrorReflection::CalculateReflectionMatrix(m, {0, 1, 0, -0.07f});
    EXPECT_NEAR(ApplyPoint(m, {0, 5, 0}).y, -4.86f, 1e-5f) << "0.14 - h";
    EXPECT_EQ(ApplyPoint(m, {3, 0.07f, -2}), glm::vec3(3, 0.07f, -2)) << "on the plane";

    // The first plane is x = 2, so 5 lies 3 beyond it and lands at -1. The second faces -Z and
    // stands at z = 3, which takes 0 to 6. The third is slanted through the origin, and its point
    // is the unit normal itself, which must come out negated.
    struct Case {
        glm::vec4 plane;
        glm::vec3 point, mirrored;
    } cases[] = {{{1, 0, 0, -2}, {5, 1, 1}, {-1, 1, 1}},
                 {{0, 0, -1, 3}, {0, 0, 0}, {0, 0, 6}},
                 {{0.6f, 0.8f, 0, 0}, {0.6f, 0.8f, 0}, {-0.6f, -0.8f, 0}}};
    for (const Case& c : cases) {
        // The same matrix is reused from case to case, so a call must overwrite it and not
        // multiply into what it held.
        MirrorReflection::CalculateReflectionMatrix(m, c.plane);
        const glm::vec3 got = ApplyPoint(m, c.point);
        EXPECT_NEAR(glm::distance(got, c.mirrored), 0, 1e-5f) << c.plane.x << c.plane.z;
        // A reflection is its own inverse, so applying the matrix to the mirrored point has to
        // give back the starting point.
        EXPECT_NEAR(glm::distance(ApplyPoint(m, got), c.point), 0, 1e-5f) << "twice is none";
    }
}

TEST(MirrorMaths, TheClipPlaneIsTheOffsetMirrorPlaneInTheCamerasSpace) {
    TestWorld world;
    // The eye is both moved and turned, so a plane left in world space, or one that was only
    // rotated, would fail the distance checks below.
    ASSERT_TRUE(world.Load(R"({"objects": [
        {"name": "Eye", "transform": {"position": [1, 2, -6], "rotation": [10, 20, 0]},
         "components": [{"type": "Camera"}]},
        {"name": "Mirror", "components": [{"type": "MirrorReflection"}]}]})"));
    const Camera& eye = *world.Object("Eye").GetComponent<Camera>();
    const auto& mirror = *world.Object("Mirror").GetComponent<MirrorReflection>();
    const glm::vec3 pos(0, 1, 0), normal(0, 0, -1);
    const glm::vec4 plane = mirror.CameraSpacePlane(eye, pos, normal, 1.0f);
    const glm::mat4 view = eye.worldToCameraMatrix();
    // Gives the signed distance of a world point from the plane. The point is first taken into
    // camera space, where the plane lives; the view neither scales nor shears, so distances there
    // equal world distances.
    auto side = [&](glm::vec3 world) { return glm::dot(plane, view * glm::vec4(world, 1.0f)); };
    // The plane does not go through pos but 0.07 along the normal from it. Hence pos itself is at
    // -0.07, and a point 1.07 along the normal is at exactly 1.07 - 0.07 = 1.
    EXPECT_NEAR(side(pos + normal * 0.07f), 0, 1e-5f) << "through the offset point";
    EXPECT_NEAR(side(pos + normal * 1.07f), 1, 1e-5f) << "unit normal, on the normal's side";
    EXPECT_NEAR(side(pos), -0.07f, 1e-5f);
    // The sign turns the plane round but must not move it: all four numbers are negated, so the
    // same points still lie on it. If the sign also flipped the 0.07 offset, w would differ.
    const glm::vec4 flipped = mirror.CameraSpacePlane(eye, pos, normal, -1.0f);
    EXPECT_NEAR(glm::distance(flipped, -plane), 0, 1e-5f);

    EXPECT_EQ(MirrorReflection::sgn(3), 1);
    EXPECT_EQ(MirrorReflection::sgn(-0.5f), -1);
    EXPECT_EQ(MirrorReflection::sgn(0), 0);
}

// Two cameras before a floor mirror at the origin, a twin on the same material, a plain
// floor beside them, and the scene's renderers for the callbacks.
class Mirrors : public testing::Test {
  protected:
    // The materials are written before the scene is loaded, because the scene's renderers refer to
    // them by name. Mirror, Twin and Matte each carry a mirror component, so one render of a
    // camera can draw up to three reflections.
    void SetUp() override {
        // The null entry declares the texture slot without filling it. The matte material has no
        // such entry, and that difference is what the test of a material without the property
        // relies on.
        world.assets.Write("materials/mirror.json", R"({"textures": {"_ReflectionTex": null}})");
        world.assets.Write("materials/matte.json", R"({"color": "#808080"})");
        world.assets.Write("materials/sky.json", R"({"shader": "sky"})");
        ASSERT_TRUE(world.Load(R"({"objects": [
            {"name": "Eye", "transform": {"position": [0, 5, -10], "rotation": [25, 0, 0]},
             "components": [{"type": "Camera", "fields": {"fieldOfView": 50}},
                            {"type": "Skybox", "fields": {"material": "material:sky"}}]},
            {"name": "Side", "transform": {"position": [8, 4, -8], "rotation": [20, -40, 0]},
             "components": [{"type": "Camera", "fields": {"clearFlags": "SolidColor",
                                                          "backgroundColor": "#FF0000"}}]},
            {"name": "Mirror", "transform": {"scale": [4, 1, 4]}, "components": [
                {"type": "MeshRenderer", "fields": {"mesh": "plane", "material": "material:mirror"}},
                {"type": "MirrorReflection"}]},
            {"name": "Twin", "transform": {"position": [5, 0, 0]}, "components": [
                {"type": "MeshRenderer", "fields": {"mesh": "plane", "material": "material:mirror"}},
                {"type": "MirrorReflection"}]},
            {"name": "Matte", "transform": {"position": [0, 0, 3]}, "components": [
                {"type": "MeshRenderer", "fields": {"mesh": "plane", "material": "material:matte"}},
                {"type": "MirrorReflection"}]}]})"));
        // These are plain pointers to components the world owns. They stay usable because the
        // tests switch components off but do not destroy these objects or load another scene.
        eye = world.Object("Eye").GetComponent<Camera>();
        side = world.Object("Side").GetComponent<Camera>();
        mirror = world.Object("Mirror").GetComponent<MirrorReflection>();
    }
    // Goes through the renderer and not the asset name, since Mirror and Twin name the same asset
    // yet must end up showing different textures. The result is dereferenced unchecked, so call it
    // only while the renderer has a material.
    Material& MirrorMaterial() {
        return *world.Object("Mirror").GetComponent<MeshRenderer>()->sharedMaterial();
    }
    // Expected names are built from ids read at run time, so the tests do not depend on which
    // numbers the objects happen to get.
    std::string Id(const char* path) { return std::to_string(world.Object(path).instanceId()); }

    TestWorld world{nullptr, true};
    Camera* eye = nullptr;
    Camera* side = nullptr;
    MirrorReflection* mirror = nullptr;
};

TEST_F(Mirrors, EachCameraGetsItsOwnReflectionCameraAndAllShareOneTexture) {
    eye->Render();
    ASSERT_EQ(mirror->m_ReflectionCameras.size(), 1u);
    const std::shared_ptr<RenderTexture> texture = mirror->m_ReflectionTexture;
    ASSERT_TRUE(texture);
    // The texture is square and takes its side from the default size of 256, which is below the
    // screen's limit and so is used unchanged.
    EXPECT_EQ(texture->size(), glm::ivec2(256, 256));
    EXPECT_EQ(texture->depthBits(), 16);
    EXPECT_EQ(texture->name, "__MirrorReflection" + Id("Mirror"));
    EXPECT_EQ(MirrorMaterial().GetTexture(kReflectionTex), texture.get());

    const Camera& reflection = *mirror->m_ReflectionCameras[0].reflection;
    EXPECT_EQ(reflection.gameObject().name,
              "Mirror Refl Camera id" + Id("Mirror") + " for " + Id("Eye"));
    EXPECT_FALSE(reflection.enabled()) << "draws only when the mirror asks";
    EXPECT_EQ(reflection.targetTexture, texture);
    // 16 is 1 << 4, so the mask has all bits set but the one for layer 4.
    EXPECT_EQ(reflection.cullingMask, ~16);
    EXPECT_FALSE(reflection.invertCulling) << "only for the reflection's own draw";
    // The floor lies at y = 0 and its plane is raised by 0.07, so the eye at height 5 is seen from
    // 0.14 - 5 = -4.86.
    EXPECT_NEAR(EyeOf(reflection).y, -4.86f, 1e-4f) << "the eye at 5 mirrored";
    EXPECT_NEAR(glm::distance(reflection.transform().position(), glm::vec3(0, 5, -10)), 0, 1e-4f)
        << "its transform goes back to the source camera's place";
    EXPECT_FLOAT_EQ(reflection.fieldOfView, 50);
    EXPECT_FLOAT_EQ(reflection.aspect(), eye->aspect());
    EXPECT_TRUE(reflection.GetComponent<Skybox>()->enabled()) << "the eye's own sky";
    EXPECT_EQ(reflection.GetComponent<Skybox>()->material.get(),
              world.Object("Eye").GetComponent<Skybox>()->material.get());

    // Side is new to the mirror and adds a second entry; Eye already has one, which must be
    // reused. Entries keep the order in which the cameras first rendered, so index 1 below is
    // Side's.
    side->Render();
    eye->Render();
    ASSERT_EQ(mirror->m_ReflectionCameras.size(), 2u) << "one more, then none";
    const Camera& fromSide = *mirror->m_ReflectionCameras[1].reflection;
    EXPECT_EQ(fromSide.gameObject().name,
              "Mirror Refl Camera id" + Id("Mirror") + " for " + Id("Side"));
    EXPECT_EQ(fromSide.targetTexture, texture);
    EXPECT_EQ(fromSide.clearFlags, CameraClearFlags::SolidColor);
    EXPECT_EQ(fromSide.backgroundColor, side->backgroundColor);
    EXPECT_EQ(mirror->m_ReflectionTexture, texture);
    // The flag is static, so leaving it set after a draw would affect all mirrors, including those
    // of later tests in the same process.
    EXPECT_FALSE(MirrorReflection::s_InsideRendering);
}

TEST_F(Mirrors, ANewSizeMakesANewTextureThatTheMaterialReceives) {
    eye->Render();
    const RenderTexture* first = mirror->m_ReflectionTexture.get();
    mirror->m_TextureSize = 512;
    eye->Render();
    ASSERT_NE(mirror->m_ReflectionTexture.get(), first);
    EXPECT_EQ(mirror->m_ReflectionTexture->size(), glm::ivec2(512, 512));
    EXPECT_EQ(mirror->m_OldReflectionTextureSize, 512);
    EXPECT_EQ(MirrorMaterial().GetTexture(kReflectionTex), mirror->m_ReflectionTexture.get());
    // The reflection camera was made by the first render with the old texture as its target, so it
    // has to be pointed at the new one and not just kept.
    EXPECT_EQ(mirror->m_ReflectionCameras[0].reflection->targetTexture,
              mirror->m_ReflectionTexture);
}

// The texture is never smaller than 16 pixels, nor larger than the screen (1280 x 720
// without a window) or 2048, whatever the scene asks for.
TEST_F(Mirrors, TheTextureSizeKeepsToWhatTheScreenCanShow) {
    // Each pair is the size asked for and the size used. 1000 stays as it is, so sizes are not
    // rounded to powers of two; 2048 drops to 1280, the longer side of the screen; 15 rises to 16.
    // The two integer extremes check that the clamping itself does not overflow.
    const std::pair<int, int> cases[] = {{256, 256},    {1000, 1000},    {1280, 1280}, {2048, 1280},
                                         {16384, 1280}, {INT_MAX, 1280}, {16, 16},     {15, 16},
                                         {0, 16},       {-1, 16},        {INT_MIN, 16}};
    for (const auto& [asked, used] : cases) {
        SCOPED_TRACE(asked);
        // One mirror goes through all the cases, so each size is reached from the previous one,
        // and the material must hold the current texture after every step.
        mirror->m_TextureSize = asked;
        eye->Render();
        ASSERT_TRUE(mirror->m_ReflectionTexture);
        EXPECT_EQ(mirror->m_ReflectionTexture->size(), glm::ivec2(used, used));
        EXPECT_EQ(MirrorMaterial().GetTexture(kReflectionTex), mirror->m_ReflectionTexture.get());
    }
}

TEST_F(Mirrors, AtLowQualityTheGlassShowsNoReflectionUntilTheQualityRises) {
    eye->Render();
    ASSERT_NE(MirrorMaterial().GetTexture(kReflectionTex), nullptr);
    SetQualityLevel(0, true);
    eye->Render();
    // Skipping the draw is not enough: the slot was filled at the higher quality, so it has to be
    // emptied or the floor would keep showing the last reflection.
    EXPECT_EQ(MirrorMaterial().GetTexture(kReflectionTex), nullptr) << "no stale picture";
    SetQualityLevel(2, true);
    eye->Render();
    // Once the quality rises, an ordinary render has to put the mirror's texture back into the
    // slot that was emptied.
    EXPECT_EQ(MirrorMaterial().GetTexture(kReflectionTex), mirror->m_ReflectionTexture.get());
}

TEST_F(Mirrors, NoRendererNoMaterialOrADisabledRendererDrawsNoReflection) {
    auto* renderer = world.Object("Mirror").GetComponent<MeshRenderer>();
    renderer->SetEnabled(false);
    eye->Render();
    mirror->OnWillRenderObject();  // even asked directly, outside a draw
    EXPECT_TRUE(mirror->m_ReflectionCameras.empty());
    EXPECT_FALSE(mirror->m_ReflectionTexture);
    EXPECT_EQ(MirrorMaterial().GetTexture(kReflectionTex), nullptr);

    renderer->SetEnabled(true);
    // The renderer is switched on again first, so the empty material is the only thing left that
    // can stop the reflection.
    renderer->material = {};
    eye->Render();
    EXPECT_TRUE(mirror->m_ReflectionCameras.empty());

    GameObject& bare = world.engine.CreateObject("Bare");
    auto* alone = bare.AddComponent<MirrorReflection>();
    // This object has no renderer at all, so the hook is called by hand to reach that case.
    alone->OnWillRenderObject();
    EXPECT_FALSE(alone->m_ReflectionTexture);
}

TEST_F(Mirrors, MirrorsOnOneMaterialAssetEachShowTheirOwnPicture) {
    auto* twin = world.Object("Twin").GetComponent<MirrorReflection>();
    eye->Render();
    ASSERT_TRUE(twin->m_ReflectionTexture);
    // Both mirrors are drawn by the one render above. If they shared a single material instance,
    // the one drawn last would put its picture on both floors.
    EXPECT_NE(twin->m_ReflectionTexture, mirror->m_ReflectionTexture);
    EXPECT_EQ(MirrorMaterial().GetTexture(kReflectionTex), mirror->m_ReflectionTexture.get());
    const Material& twinMaterial =
        *world.Object("Twin").GetComponent<MeshRenderer>()->sharedMaterial();
    EXPECT_EQ(twinMaterial.GetTexture(kReflectionTex), twin->m_ReflectionTexture.get());
}

TEST_F(Mirrors, AMaterialWithoutTheTexturePropertyIsLeftAlone) {
    auto* matte = world.Object("Matte").GetComponent<MirrorReflection>();
    eye->Render();
    ASSERT_TRUE(matte->m_ReflectionTexture) << "the reflection is drawn all the same";
    const Material& material =
        *world.Object("Matte").GetComponent<MeshRenderer>()->sharedMaterial();
    // Assigning the texture without asking first would add the property to a material that never
    // declared it.
    EXPECT_FALSE(material.HasTexture(kReflectionTex));
}

TEST_F(Mirrors, PixelLightsAreOffForTheReflectionOnlyWhenAsked) {
    // Records the pixel light count while a reflection draws it.
    struct Spy : Component {
        // -1 means the hook never ran inside a reflection, which keeps that apart from a real
        // count of 0.
        int seen = -1;
        void OnWillRenderObject() override {
            // The eye's own draw may call this hook as well, with the normal light count.
            // Recording only inside a reflection keeps that call from overwriting the value under
            // test.
            if (MirrorReflection::s_InsideRendering) seen = PixelLightCount();
        }
    };
    Spy* spy = world.Object("Matte").AddComponent<Spy>();
    for (const char* other : {"Matte", "Twin"}) {
        // Only Mirror may draw a reflection here. The others would still turn the lights off after
        // Mirror's setting is changed below, and could overwrite the recorded count with 0. The
        // spy sits on Matte, whose renderer stays on.
        world.Object(other).GetComponent<MirrorReflection>()->SetEnabled(false);
    }
    const int before = PixelLightCount();
    eye->Render();
    EXPECT_EQ(spy->seen, 0);
    // The count belongs to the whole renderer and not to the mirror, so it must be restored once
    // the reflection is drawn.
    EXPECT_EQ(PixelLightCount(), before);
    mirror->m_DisablePixelLights = false;
    eye->Render();
    EXPECT_EQ(spy->seen, before);
}

TEST_F(Mirrors, MirrorsFacingEachOtherDoNotDrawInsideEachOther) {
    GameObject& a = world.Object("Mirror");
    GameObject& b = world.Object("Matte");
    // A wall mirror ahead of the eye and another behind it, facing each other.
    a.transform().SetPositionAndRotation({0, 2, 6}, glm::rotation(glm::vec3(0, 1, 0), {0, 0, -1}));
    // The plane mesh faces up in its own space, so each rotation turns +Y to the direction that
    // mirror should face: -Z for the first and +Z for this one.
    b.transform().SetPositionAndRotation({0, 2, -4}, glm::rotation(glm::vec3(0, 1, 0), {0, 0, 1}));
    eye->transform().SetEulerAngles({0, 0, 0});
    auto* other = b.GetComponent<MirrorReflection>();
    ScopedLogCapture log;
    eye->Render();
    // If a mirror also drew for the other's reflection camera, its list would hold a second entry
    // beside the eye's.
    EXPECT_EQ(mirror->m_ReflectionCameras.size(), 1u) << "only for the eye";
    EXPECT_EQ(other->m_ReflectionCameras.size(), 1u);
    EXPECT_FALSE(log.Contains("inside each other"));
    EXPECT_FALSE(MirrorReflection::s_InsideRendering);
}

TEST_F(Mirrors, DisablingCleansUpAndEnablingMakesEverythingAnew) {
    eye->Render();
    side->Render();
    // The path is copied as a string now, because disabling the mirror clears the list and the
    // camera can no longer be reached through it.
    const std::string reflectionPath =
        mirror->m_ReflectionCameras[0].reflection->gameObject().path();
    mirror->SetEnabled(false);
    EXPECT_FALSE(mirror->m_ReflectionTexture);
    EXPECT_TRUE(mirror->m_ReflectionCameras.empty());
    // The step gives objects marked for destruction a frame in which to go, before the path is
    // looked up.
    world.Step();
    EXPECT_EQ(world.engine.FindPath(reflectionPath), nullptr);

    mirror->SetEnabled(true);
    eye->Render();
    // Two cameras had entries before the mirror was disabled, but only Eye has rendered since, so
    // a single entry shows that the old list was not brought back.
    EXPECT_EQ(mirror->m_ReflectionCameras.size(), 1u);
    EXPECT_TRUE(mirror->m_ReflectionTexture);
    EXPECT_EQ(MirrorMaterial().GetTexture(kReflectionTex), mirror->m_ReflectionTexture.get());
}

TEST(MirrorCameraModes, WithoutADestinationNothingHappensAndASkylessSourceTurnsTheSkyOff) {
    TestWorld world;
    ASSERT_TRUE(world.Load(R"({"objects": [
        {"name": "Src", "components": [{"type": "Camera", "fields": {
            "orthographic": true, "orthographicSize": 3, "nearClipPlane": 0.5,
            "farClipPlane": 90}}]},
        {"name": "Dest", "components": [{"type": "Camera"}, {"type": "Skybox"}]}]})"));
    const Camera& src = *world.Object("Src").GetComponent<Camera>();
    Camera& dest = *world.Object("Dest").GetComponent<Camera>();
    // Passing no destination must simply return; the test passes here by not crashing.
    MirrorReflection::UpdateCameraModes(src, nullptr);
    MirrorReflection::UpdateCameraModes(src, &dest);
    // The source has no sky component while the destination does. It must be switched off, or the
    // reflection would show a sky that the source camera does not draw.
    EXPECT_FALSE(dest.GetComponent<Skybox>()->enabled());
    EXPECT_TRUE(dest.orthographic);
    EXPECT_FLOAT_EQ(dest.orthographicSize, 3);
    EXPECT_FLOAT_EQ(dest.nearClipPlane, 0.5f);
    EXPECT_FLOAT_EQ(dest.farClipPlane, 90);
}

}  // namespace
}  // namespace gw::test
