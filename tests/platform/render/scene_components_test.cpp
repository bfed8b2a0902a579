// The render components are scene data: they load, keep their values and turn into what
// the renderer draws without any GL.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/render/authored_color.h"
#include "platform/render/bloom_effect.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_settings.h"
#include "platform/render/render_system.h"
#include "platform/render/skybox.h"
#include "platform/render/sun_shafts_effect.h"
#include "support/test_world.h"

using ::testing::HasSubstr;

namespace gw::test {
namespace {

// Compares four components, each within an absolute tolerance, and reports which one is off.
// Three-component colours and directions are padded by the callers with the same constant on both
// sides, so the fourth comparison then has no say.
void ExpectNear(glm::vec4 actual, glm::vec4 expected, float tolerance = 1e-3f) {
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(actual[i], expected[i], tolerance) << "component " << i;
}

// Each test gets a fresh fixture, and so a world of its own. The constructor body writes both
// materials after the member `world` has been built, which puts them in place before a test calls
// Load.
class RenderScene : public testing::Test {
  protected:
    RenderScene() {
        // The colour is authored in sRGB: red 255, green 128, blue 0. Tests that read it back
        // expect linear values.
        world.assets.Write("materials/paint.json", R"({"color": "#FF8000", "smoothness": 0.6})");
        world.assets.Write("materials/dusk.json",
                           R"({"shader": "sky", "topColor": "#102040", "sunSize": 3})");
    }
    TestWorld world{nullptr, true};
};

// One document sets fields on several component types, and the test follows them into DrawItem,
// CameraView and Lighting. Many values differ from the component defaults (cylinder against box,
// 45 against 60 degrees, mask 5 against -1), so a field that was dropped while loading would show
// up as its default.
TEST_F(RenderScene, ComponentsKeepTheirFieldsAndBecomeWhatTheRendererDraws) {
    ASSERT_TRUE(world.Load(R"({"objects": [
      {"name": "Drum", "layer": 3, "transform": {"position": [1, 2, 3], "scale": [2, 1, 2]},
       "components": [{"type": "MeshRenderer", "fields": {"mesh": "cylinder",
         "material": "material:paint", "castShadows": false, "receiveShadows": false}}]},
      {"name": "Eye", "components": [
        {"type": "Camera", "fields": {"fieldOfView": 45, "nearClipPlane": 0.5,
          "farClipPlane": 300, "clearFlags": "SolidColor", "backgroundColor": "#808080",
          "cullingMask": 5, "depth": 2, "invertCulling": true,
          "targetTexture": "rendertexture:rear"}},
        {"type": "SunShaftsEffect", "enabled": false, "fields": {"intensity": 0.5, "length": 0.4}},
        {"type": "BloomEffect", "fields": {"threshold": 0.9, "intensity": 0.6}},
        {"type": "Skybox", "fields": {"material": "material:dusk"}}]},
      {"name": "Sun", "transform": {"rotation": [90, 0, 0]}, "components": [
        {"type": "Light", "fields": {"color": "#FFFFFF", "intensity": 1.5, "shadows": false}}]},
      {"name": "Look", "components": [{"type": "RenderSettings", "fields": {
        "skybox": "material:dusk", "ambientSkyColor": "#404040", "fog": false,
        "exposure": 1.3, "shadowDistance": 35}}]}]})"));

    auto* drum = world.Object("Drum").GetComponent<MeshRenderer>();
    ASSERT_NE(drum, nullptr);
    ASSERT_NE(drum->sharedMaterial(), nullptr);
    // Hex 80 is 128, and 128 / 255 is about 0.502 in sRGB, or about 0.216 linear. 1 and 0 come
    // through the conversion unchanged, which leaves green as the component that tells whether it
    // happened. The hex text has no alpha, so 1 is expected there.
    ExpectNear(drum->sharedMaterial()->color, {1, SrgbToLinearValue(128 / 255.0f), 0, 1});
    DrawItem item = drum->ToDrawItem();
    EXPECT_EQ(item.mesh, PrimitiveKind::Cylinder);
    // The layer is authored on the object, not in the component's fields, so the draw item has to
    // fetch it from its owner.
    EXPECT_EQ(item.layer, 3);
    EXPECT_FALSE(item.castsShadows);
    EXPECT_FALSE(item.receivesShadows);
    EXPECT_EQ(item.material, drum->sharedMaterial());
    // A point half a unit along local x is first scaled by 2 to x = 1, then moved by (1, 2, 3) to
    // (2, 2, 3). Were the move applied before the scale, x would come out as (0.5 + 1) * 2 = 3.
    ExpectNear(item.world * glm::vec4(0.5f, 0, 0, 1), {2, 2, 3, 1});

    auto* eye = world.Object("Eye").GetComponent<Camera>();
    ASSERT_NE(eye, nullptr);
    EXPECT_EQ(eye->fieldOfView, 45);
    EXPECT_EQ(eye->depth, 2);
    ASSERT_NE(eye->targetTexture, nullptr);
    EXPECT_EQ(eye->targetTexture->name, "rear");
    // The vector is built from one number, so both sides are equal and the texture is square. That
    // is why the aspect below is exactly 1.
    EXPECT_EQ(eye->targetTexture->size(), glm::ivec2(kNamedRenderTextureSize));
    EXPECT_EQ(eye->aspect(), 1.0f) << "the target's shape";
    CameraView view = eye->BuildView();
    EXPECT_EQ(view.clearMode, ClearMode::SolidColor);
    // The grey 80 hex goes through the same conversion as the paint, to about 0.216 in each colour
    // channel, with alpha 1.
    ExpectNear(view.background, glm::vec4(glm::vec3(SrgbToLinearValue(128 / 255.0f)), 1));
    // The field is signed but the view carries unsigned bits: 5 is binary 101, so bits 0 and 2 are
    // set.
    EXPECT_EQ(view.cullingMask, 5u);
    EXPECT_TRUE(view.invertCulling);
    // The effect settings in a view come from components on the camera's own object. A disabled
    // component must read as an effect that is off, although its fields were loaded.
    EXPECT_FALSE(view.sunShafts.enabled) << "its component is disabled";
    EXPECT_TRUE(view.bloom.enabled);
    EXPECT_FLOAT_EQ(view.bloom.threshold, 0.9f);
    EXPECT_FLOAT_EQ(view.bloom.intensity, 0.6f);
    // The Skybox component beside the camera gives the view a sky of its own. The sun size of 3
    // comes from dusk.json and proves which material was taken.
    ASSERT_NE(view.sky, nullptr);
    EXPECT_FLOAT_EQ(view.sky->sunSize, 3);
    // BuildView reads the components anew at each call, so switching one on shows in the next view
    // without any further step.
    world.Object("Eye").GetComponent<SunShaftsEffect>()->SetEnabled(true);
    EXPECT_TRUE(eye->BuildView().sunShafts.enabled);
    EXPECT_FLOAT_EQ(eye->BuildView().sunShafts.length, 0.4f);

    Lighting lighting;
    // Both components write into the same Lighting. The settings bring the shadow distance and the
    // light brings the shadow switch, so the checks on `shadows` below also show that the light,
    // applied second, leaves the distance of 35 alone.
    world.Object("Look").GetComponent<RenderSettings>()->ApplyTo(lighting);
    world.Object("Sun").GetComponent<Light>()->ApplyTo(lighting);
    // Turning the forward axis (0, 0, 1) by 90 degrees about x gives (0, -1, 0), a sun that shines
    // straight down. The direction is the way the light travels, not the way to the sun.
    ExpectNear(glm::vec4(lighting.sun.direction, 0), {0, -1, 0, 0});
    EXPECT_FLOAT_EQ(lighting.sun.intensity, 1.5f);
    EXPECT_FALSE(lighting.shadows.enabled);
    // Fog that is switched off reaches the renderer as a density of zero.
    EXPECT_EQ(lighting.fogDensity, 0);
    EXPECT_FLOAT_EQ(lighting.exposure, 1.3f);
    EXPECT_FLOAT_EQ(lighting.shadows.distance, 35);
    // Hex 40 is 64, and 64 / 255 is about 0.251, or about 0.051 linear. The value is small, hence
    // a tighter tolerance than ExpectNear uses by default.
    EXPECT_NEAR(lighting.ambientSky.g, SrgbToLinearValue(64 / 255.0f), 1e-4f);
    EXPECT_FLOAT_EQ(lighting.sky.sunSize, 3);
}

// A scene with nothing set is lit like the renderer's own defaults: the authored defaults of
// the components are those colours written as a colour picker would write them.
TEST_F(RenderScene, DefaultsAreTheRenderersSunnyDefaults) {
    // The components are written without "fields", so what is read below are the defaults they
    // were built with.
    ASSERT_TRUE(world.Load(R"({"objects": [
      {"name": "Things", "components": [{"type": "MeshRenderer"}, {"type": "Camera"},
        {"type": "Light"}, {"type": "RenderSettings"}, {"type": "SunShaftsEffect"},
        {"type": "BloomEffect"}]}]})"));
    GameObject& things = world.Object("Things");
    auto* renderer = things.GetComponent<MeshRenderer>();
    EXPECT_EQ(renderer->mesh, PrimitiveKind::Box);
    EXPECT_TRUE(renderer->castShadows);
    EXPECT_TRUE(renderer->receiveShadows);
    EXPECT_EQ(renderer->sharedMaterial(), nullptr) << "drawn plain grey";

    auto* camera = things.GetComponent<Camera>();
    EXPECT_EQ(camera->fieldOfView, 60);
    EXPECT_FLOAT_EQ(camera->nearClipPlane, 0.3f);
    EXPECT_EQ(camera->farClipPlane, 1000);
    EXPECT_EQ(camera->clearFlags, CameraClearFlags::Skybox);
    EXPECT_EQ(camera->cullingMask, -1);
    EXPECT_EQ(camera->targetTexture, nullptr);
    CameraView view = camera->BuildView();
    // The signed -1 has all its bits set and must arrive as the full unsigned mask, so that no
    // layer is left out.
    EXPECT_EQ(view.cullingMask, 0xffffffffu);
    // Colours are compared with a tolerance because the authored form goes through a conversion on
    // its way to the renderer. Plain numbers such as the intensities are compared exactly. A
    // change to a default has to be made on both sides, the component's and the renderer's.
    ExpectNear(view.background, CameraView{}.background);
    // This object has no Skybox component, so the view names no sky and leaves the choice to the
    // scene.
    EXPECT_EQ(view.sky, nullptr) << "the scene's sky";
    EXPECT_EQ(view.sunShafts.intensity, SunShaftSettings{}.intensity);
    EXPECT_EQ(view.bloom.threshold, BloomSettings{}.threshold);

    Lighting lit;
    // Applied in the same order as above, settings first and then the light, onto a Lighting that
    // starts out equal to `defaults`. A component that writes a different default therefore shows
    // up as a difference.
    things.GetComponent<RenderSettings>()->ApplyTo(lit);
    things.GetComponent<Light>()->ApplyTo(lit);
    const Lighting defaults;
    ExpectNear(glm::vec4(lit.sun.color, 1), glm::vec4(defaults.sun.color, 1));
    EXPECT_EQ(lit.sun.intensity, defaults.sun.intensity);
    ExpectNear(glm::vec4(lit.ambientSky, 1), glm::vec4(defaults.ambientSky, 1));
    ExpectNear(glm::vec4(lit.ambientGround, 1), glm::vec4(defaults.ambientGround, 1));
    EXPECT_EQ(lit.fogDensity, defaults.fogDensity);
    EXPECT_TRUE(lit.shadows.enabled);
    ExpectNear(glm::vec4(lit.sky.topColor, 1), glm::vec4(defaults.sky.topColor, 1));
}

// One scene that must not load. `objects` holds the elements of the objects array without its
// brackets, and each text in `mentions` must occur in the error. `what` also becomes the test's
// name, so it must be unique and consist of letters, digits and spaces.
struct BadScene {
    const char* what;
    const char* objects;
    std::vector<const char*> mentions;
};

class RefusedScenes : public testing::TestWithParam<BadScene> {};

// Runs once for each BadScene. The three materials are written every time, whichever of them the
// case refers to; "nowhere" is not among them, which is what the missing-material case relies on.
TEST_P(RefusedScenes, NameTheFileTheObjectAndTheFault) {
    TestWorld world(nullptr, true);
    world.assets.Write("materials/bad_colour.json", R"({"color": "#GG0000"})");
    world.assets.Write("materials/typo.json", R"({"colour": [1, 0, 0]})");
    world.assets.Write("materials/plain.json", R"({"color": [0.5, 0.5, 0.5]})");
    // The fragment is wrapped into a whole document here, so a case may list objects but cannot
    // set other top-level keys.
    EXPECT_FALSE(world.Load(std::string(R"({"objects": [)") + GetParam().objects + "]}"));
    for (const char* mention : GetParam().mentions) {
        EXPECT_THAT(world.engine.scenes().lastError(), HasSubstr(mention));
    }
    // Each case names its root object Wall, so one lookup serves them all. In the first case the
    // fault lies in a child, and the parent, which is fine by itself, must be gone too.
    EXPECT_EQ(world.engine.FindPath("Wall"), nullptr) << "nothing of it is left";
}

// The first case nests its faulty object so that the error has to give the path Wall/Crate and not
// just a name. The material "plain" is valid in itself: it is refused as a skybox because it is
// not a sky, and as a target texture because the reference is of the wrong kind. That last error
// must also show the form that is expected.
INSTANTIATE_TEST_SUITE_P(
    Render, RefusedScenes,
    testing::Values(BadScene{"unknown primitive",
                             R"({"name": "Wall", "children": [{"name": "Crate", "components": [
                     {"type": "MeshRenderer", "fields": {"mesh": "pyramid"}}]}]})",
                             {"Wall/Crate", "mesh", "pyramid"}},
                    BadScene{"bad material colour",
                             R"({"name": "Wall", "components": [
                     {"type": "MeshRenderer", "fields": {"material": "material:bad_colour"}}]})",
                             {"Wall", "materials/bad_colour.json", "color", "#GG0000"}},
                    BadScene{"unknown material key",
                             R"({"name": "Wall", "components": [
                     {"type": "MeshRenderer", "fields": {"material": "material:typo"}}]})",
                             {"Wall", "materials/typo.json", "unknown key \"colour\""}},
                    BadScene{"missing material",
                             R"({"name": "Wall", "components": [
                     {"type": "MeshRenderer", "fields": {"material": "material:nowhere"}}]})",
                             {"Wall", "no such material: nowhere"}},
                    BadScene{"surface material as a sky",
                             R"({"name": "Wall", "components": [
                     {"type": "RenderSettings", "fields": {"skybox": "material:plain"}}]})",
                             {"Wall", "not a sky material"}},
                    BadScene{"unknown clear flags",
                             R"({"name": "Wall", "components": [
                     {"type": "Camera", "fields": {"clearFlags": "Nothing"}}]})",
                             {"Wall", "clearFlags"}},
                    BadScene{"target texture of another kind",
                             R"({"name": "Wall", "components": [
                     {"type": "Camera", "fields": {"targetTexture": "material:plain"}}]})",
                             {"Wall", "targetTexture", "rendertexture:NAME"}}),
    [](const testing::TestParamInfo<BadScene>& info) {
        std::string name = info.param.what;
        // GoogleTest accepts only letters, digits and underscores in these names, so "unknown
        // primitive" becomes "unknown_primitive".
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

// Follows one material through both ways of changing it: through the shared pointer, which reaches
// both renderers, and through a copy that belongs to one of them.
TEST_F(RenderScene, RenderersOfOneMaterialShareItUntilOneTakesItsOwnCopy) {
    ASSERT_TRUE(world.Load(R"({"objects": [
      {"name": "A", "components": [{"type": "MeshRenderer", "fields": {"material": "material:paint"}}]},
      {"name": "B", "components": [{"type": "MeshRenderer", "fields": {"material": "material:paint"}}]}]})"));
    auto* a = world.Object("A").GetComponent<MeshRenderer>();
    auto* b = world.Object("B").GetComponent<MeshRenderer>();
    ASSERT_EQ(a->sharedMaterial(), b->sharedMaterial());
    a->sharedMaterial()->color = {0, 0, 1, 1};
    EXPECT_EQ(b->ToDrawItem().material->color, glm::vec4(0, 0, 1, 1)) << "a tint shows on both";

    // The first call makes a copy for this renderer and later calls return the same one. Code may
    // therefore call it each time it wants to change the colour without piling up copies or losing
    // earlier changes.
    Material* own = a->InstanceMaterial();
    EXPECT_EQ(a->InstanceMaterial(), own) << "made once";
    own->color = {0, 1, 0, 1};
    // B still has the blue set through the shared material, so the green went to the copy alone.
    EXPECT_EQ(b->sharedMaterial()->color, glm::vec4(0, 0, 1, 1));
    // Once a renderer has its own copy, that is what it draws with, in preference to the shared
    // material.
    EXPECT_EQ(a->ToDrawItem().material, own);
    EXPECT_EQ(own->name, "paint (Instance)");
}

// The name after "rendertexture:" is the texture's identity. A camera field and a material file
// that use the same name must end up with the same object, compared here by address; with two
// objects the screen would not show what the camera draws.
TEST_F(RenderScene, RenderTexturesAreSharedByName) {
    world.assets.Write("materials/screen.json",
                       R"({"textures": {"_MainTex": "rendertexture:monitor"}})");
    ASSERT_TRUE(world.Load(R"({"objects": [
      {"name": "Eye", "components": [{"type": "Camera", "fields": {"targetTexture": "rendertexture:monitor"}}]},
      {"name": "Screen", "components": [{"type": "MeshRenderer", "fields": {"material": "material:screen"}}]}]})"));
    Camera* eye = world.Object("Eye").GetComponent<Camera>();
    Material* screen = world.Object("Screen").GetComponent<MeshRenderer>()->sharedMaterial();
    EXPECT_EQ(screen->GetTexture(kMainTex), eye->targetTexture.get());
}

// A renderer on the same object as a point light follows that light's enabled state. The lamp
// starts disabled, so its box must be off after loading although the box itself was not authored
// as disabled.
TEST(PointLightTest, ShowsItsLampWhileOnAndNeverBecomesTheSun) {
    TestWorld world(nullptr, true);
    ASSERT_TRUE(world.Load(R"({"objects": [
        {"name": "Lamp", "components": [
            {"type": "Light", "enabled": false, "fields": {"type": "Point", "color": "#FF9A1F"}},
            {"type": "MeshRenderer", "fields": {"mesh": "box"}}]},
        {"name": "Sun", "components": [{"type": "Light"}]}]})"));
    auto* lamp = world.Object("Lamp").GetComponent<Light>();
    auto* glow = world.Object("Lamp").GetComponent<MeshRenderer>();
    auto* render = world.engine.system<RenderSystem>();
    EXPECT_FALSE(glow->enabled());  // off from the start
    lamp->SetEnabled(true);
    EXPECT_TRUE(glow->enabled());
    // The lamp is on at this point too, yet the light chosen as the sun is the one of the default
    // type.
    EXPECT_EQ(render->activeLight(), world.Object("Sun").GetComponent<Light>());
    lamp->SetEnabled(false);
    EXPECT_FALSE(glow->enabled());
    // Without the sun, the lamp still lights nothing: the default sun stands in.
    world.engine.Destroy(&world.Object("Sun"));
    world.Step();
    lamp->SetEnabled(true);
    EXPECT_EQ(render->activeLight(), nullptr);
}

}  // namespace
}  // namespace gw::test
