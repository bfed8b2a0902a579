// The cameras and mirrors of the shipped scenes: which view each scene shows, the garage's
// orbit camera and floor, the machine's cabin mirrors, and the level's follow camera under
// the pause panel's camera sliders.

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "cameras/camera_orbit_ex.h"
#include "cameras/kameraacisi.h"
#include "cameras/kamerayuksek.h"
#include "cameras/mirror_reflection.h"
#include "platform/render/camera.h"
#include "platform/render/follow_camera.h"
#include "platform/render/material.h"
#include "platform/render/render_system.h"
#include "platform/ui/slider.h"
#include "platform/ui/ui_rect.h"
#include "shipped_world.h"

namespace gw::test {
namespace {

// Checks the cameras of shipped scenes by loading each into a ShippedWorld, feeding input,
// stepping frames and reading the components back. The scene tests compare Camera::main() with the
// camera found at a scene path, or render a camera by hand and follow the reflection texture into
// the material that shows it. The slider tests share a fixture that pauses level 0, moves a slider
// by touch or keys, then resumes and measures where the follow camera really stands. Input reaches
// a component only in a stepped frame, so each change of input is followed by a step before
// anything is read.
Camera* CameraOn(ShippedWorld& world, const std::string& path) {
    return world.Object(path).GetComponent<Camera>();
}

TEST(CameraScenes, TheMenuShowsItsCameraAndTheGarageItsOwn) {
    ShippedWorld menu;
    menu.Load("giris");
    menu.StepFrames(1);
    EXPECT_TRUE(menu.Active("MenuCamera"));
    EXPECT_EQ(Camera::main(), CameraOn(menu, "MenuCamera"));

    // The menu's world is still alive here, so Camera::main() has to follow the scene loaded last.
    ShippedWorld garage;
    garage.Load("Garage");
    garage.StepFrames(1);
    EXPECT_FALSE(garage.Active("MenuCamera")) << "the menu's camera holder stays out";
    EXPECT_EQ(Camera::main(), CameraOn(garage, "GarageCamera"));
}

TEST(CameraScenes, TheGaragesCameraCirclesTheMachineUnderTheMouseAndTheFloorReflects) {
    ShippedWorld garage;
    garage.Load("Garage");
    garage.StepFrames(1);
    auto* orbit = garage.Object("GarageCamera").GetComponent<CameraOrbitEx>();
    ASSERT_NE(orbit, nullptr);
    const float yaw = orbit->x;
    garage.engine.input().AddMouseDelta(2, 0);
    garage.StepFrames(1);
    EXPECT_FLOAT_EQ(orbit->x, yaw) << "a mouse only passing over the view turns nothing";
    // This finger is never lifted, so the later deltas in this test all count as drags.
    garage.engine.input().TouchDown(0, {640, 300});
    garage.engine.input().AddMouseDelta(2, -40);
    garage.StepFrames(1);
    // A delta of 2 gives 2 * 250 * 0.02 = 10 added to the yaw.
    EXPECT_FLOAT_EQ(orbit->x, yaw + 2 * 250 * 0.02f);
    EXPECT_FLOAT_EQ(orbit->y, 50) << "no higher than the window";
    const glm::vec3 pivot = garage.Object("Hall/OrbitPivot").transform().position();
    EXPECT_NEAR(glm::distance(orbit->transform().position(), pivot), 9, 1e-3f);
    // A negative vertical delta raised the pitch to its upper limit of 50; a positive one lowers
    // it, here far enough to stop at 2.
    garage.engine.input().AddMouseDelta(0, 80);
    garage.StepFrames(1);
    EXPECT_FLOAT_EQ(orbit->y, 2) << "nor below the floor";
    // Each notch gets its own frame. Scrolling forward shortens the distance from 9, and the
    // twelve notches are enough to run into the limit of 5.
    for (int notch = 0; notch < 12; ++notch) {
        garage.engine.input().AddScroll(0.1f);
        garage.StepFrames(1);
    }
    EXPECT_FLOAT_EQ(orbit->distance, 5) << "nor through the pivot";

    CameraOn(garage, "GarageCamera")->Render();
    auto* floor = garage.Object("Hall/Floor").GetComponent<MirrorReflection>();
    // Without this, a floor with no texture would pass the comparison below, null being equal to
    // null.
    ASSERT_TRUE(floor->m_ReflectionTexture);
    const Material& material =
        *garage.Object("Hall/Floor").GetComponent<MeshRenderer>()->sharedMaterial();
    EXPECT_EQ(material.GetTexture(kReflectionTex), floor->m_ReflectionTexture.get());
}

TEST(CameraScenes, TheCabinMirrorsEachShowTheirOwnReflectionFromTheCab) {
    ShippedWorld level;
    level.LoadLevel(0);
    level.StepFrames(1);
    // The mirrors are read after the cabin camera has rendered, since each is expected to hold one
    // reflection camera for that view.
    CameraOn(level, "Backhoe/Cameras/Cabin")->Render();
    // The picture a mirror's material shows, once it is checked to be the mirror's own.
    auto shown = [&](const std::string& side) -> const Texture* {
        // Side "L" gives Backhoe/Mirrors/MirrorL/Glass.
        const std::string glass = "Backhoe/Mirrors/Mirror" + side + "/Glass";
        auto* reflection = level.Object(glass).GetComponent<MirrorReflection>();
        EXPECT_EQ(reflection->m_ReflectionCameras.size(), 1u) << side << ": seen from the cab";
        const Texture* texture =
            level.Object(glass).GetComponent<MeshRenderer>()->sharedMaterial()->GetTexture(
                kReflectionTex);
        EXPECT_EQ(texture, reflection->m_ReflectionTexture.get()) << side;
        return texture;
    };
    // Also fails if neither mirror has a texture, which the equality inside the lambda would let
    // through.
    EXPECT_NE(shown("L"), shown("R"));
}

class LevelCameraSliders : public testing::Test {
  protected:
    // Level 0 faded in and paused by its key.
    void Pause() {
        world.LoadLevel(0);
        world.StepSeconds(2);
        world.Press(KeyCode::Escape);
        // ASSERT_TRUE returns from the function it stands in, so Pause has to stay void.
        ASSERT_TRUE(world.Active("Canvas/PauseMenu"));
    }
    FollowCamera& Follow() { return *world.Object("Cameras/Follow").GetComponent<FollowCamera>(); }
    Slider& SliderOn(const std::string& name) {
        return *world.Object("Canvas/PauseMenu/" + name).GetComponent<Slider>();
    }
    // How far behind and above the machine the view stands.
    glm::vec2 Offset() {
        // Only x and z go into the first figure, so it doesn't depend on the machine's heading: a
        // difference of (3, 6, 4) gives 5 behind and 6 above.
        const glm::vec3 d =
            Follow().transform().position() - world.Machine().transform().position();
        return {glm::length(glm::vec2(d.x, d.z)), d.y};
    }

    ShippedWorld world;
};

TEST_F(LevelCameraSliders, TheViewStartsWhereTheSlidersStartAndTheirDefaults) {
    world.LoadLevel(0);
    EXPECT_FLOAT_EQ(Follow().distance, 12.72f);
    EXPECT_FLOAT_EQ(Follow().height, 6.38f);
    const GameObject& rig = world.Object("CameraSliders");
    // The sliders are read with the level not paused, so their values must be set without the
    // panel being opened.
    EXPECT_FLOAT_EQ(SliderOn("Distance").value, rig.GetComponent<kameraacisi>()->deger);
    EXPECT_FLOAT_EQ(SliderOn("Height").value, rig.GetComponent<kamerayuksek>()->degerli);
}

// A finger at the track's far end puts the camera as far back as the slider goes; it stays
// there after the level resumes.
TEST_F(LevelCameraSliders, DraggingTheDistanceSliderMovesTheViewBack) {
    Pause();
    const Slider& distance = SliderOn("Distance");
    const UIRect& track = *distance.gameObject().GetComponent<UIRect>();
    const Rect rect = track.ScreenRect(kDefaultScreenSize.x, kDefaultScreenSize.y);
    // One pixel inside the right edge, so that the touch still lands on the track; the value may
    // then fall just short of the maximum, hence the tolerance below.
    const glm::vec2 end{rect.max.x - 1, rect.center().y};
    world.engine.input().TouchDown(0, end);
    world.StepFrames(1);
    world.engine.input().TouchUp(0, end);
    world.StepFrames(1);
    EXPECT_NEAR(distance.value, distance.maxValue, 0.1f);
    EXPECT_FLOAT_EQ(Follow().distance, distance.value) << "seen behind the pause panel at once";

    world.Press(KeyCode::Return);
    ASSERT_FALSE(world.Active("Canvas/PauseMenu"));
    // The distance is only a setting; a second of play lets the camera itself arrive there before
    // its position is measured.
    world.StepSeconds(1);
    EXPECT_FLOAT_EQ(Follow().distance, distance.value);
    EXPECT_NEAR(Offset().x, distance.value, 0.1f);
    // The height slider wasn't touched, so the view keeps its starting height.
    EXPECT_NEAR(Offset().y, 6.38f, 0.1f);
}

// Without a mouse: Down focuses a slider, Left and Right move it by a twentieth of its range.
TEST_F(LevelCameraSliders, TheArrowKeysMoveBothSliders) {
    Pause();
    world.Press(KeyCode::DownArrow);
    world.Press(KeyCode::RightArrow);
    // The first Down focused Distance, this one moves on to Height, so the two Lefts lower the
    // height by two steps.
    world.Press(KeyCode::DownArrow);
    world.Press(KeyCode::LeftArrow);
    world.Press(KeyCode::LeftArrow);
    const Slider& distance = SliderOn("Distance");
    const Slider& height = SliderOn("Height");
    // Taken from the slider's own limits, so the test holds if the range changes: a range 10 wide
    // would give steps of 0.5, and a distance of 13.22 after one Right.
    const float distanceStep = (distance.maxValue - distance.minValue) / 20;
    const float heightStep = (height.maxValue - height.minValue) / 20;
    EXPECT_FLOAT_EQ(distance.value, 12.72f + distanceStep);
    EXPECT_FLOAT_EQ(height.value, 6.38f - 2 * heightStep);

    world.Press(KeyCode::Return);
    ASSERT_FALSE(world.Active("Canvas/PauseMenu"));
    world.StepSeconds(1);
    EXPECT_NEAR(Offset().x, distance.value, 0.1f);
    EXPECT_NEAR(Offset().y, height.value, 0.1f);
}

}  // namespace
}  // namespace gw::test
