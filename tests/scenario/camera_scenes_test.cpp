// The cameras and mirrors of the shipped scenes: which view each scene shows, the garage's
// orbit camera and floor, and the machine's cabin mirrors.

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "cameras/camera_orbit_ex.h"
#include "cameras/mirror_reflection.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "shipped_world.h"

namespace gw::test {
namespace {

// Loads the shipped scenes, steps a frame and checks which camera leads and what the reflecting
// surfaces show. CameraOn fetches the camera of an object by its path. The reflection checks call
// Render on that camera first, then compare the texture in the surface's material with the one its
// MirrorReflection holds.
Camera* CameraOn(ShippedWorld& world, const std::string& path) {
    return world.Object(path).GetComponent<Camera>();
}

TEST(CameraScenes, TheMenuShowsItsCameraAndTheGarageItsOwn) {
    ShippedWorld menu;
    menu.Load("giris");
    menu.StepFrames(1);
    EXPECT_TRUE(menu.Active("MenuCamera"));
    EXPECT_EQ(Camera::main(), CameraOn(menu, "MenuCamera"));

    // The menu's world is still alive here, and Camera::main() is asked without naming a world, so
    // the check below also shows that the garage's camera has taken the lead.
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
    // The expected turn is 2 * 250 * 0.02 = 10, counted from the yaw read before the mouse moved,
    // so the scene's starting angle does not matter.
    EXPECT_FLOAT_EQ(orbit->x, yaw + 2 * 250 * 0.02f);
    const glm::vec3 pivot = garage.Object("Hall/OrbitPivot").transform().position();
    EXPECT_NEAR(glm::distance(orbit->transform().position(), pivot), 9, 1e-3f);

    CameraOn(garage, "GarageCamera")->Render();
    auto* floor = garage.Object("Hall/Floor").GetComponent<MirrorReflection>();
    ASSERT_TRUE(floor->m_ReflectionTexture);
    const Material& material =
        *garage.Object("Hall/Floor").GetComponent<MeshRenderer>()->sharedMaterial();
    EXPECT_EQ(material.GetTexture(kReflectionTex), floor->m_ReflectionTexture.get());
}

TEST(CameraScenes, TheCabinMirrorsEachShowTheirOwnReflectionFromTheCab) {
    ShippedWorld level;
    level.LoadLevel(0);
    level.StepFrames(1);
    CameraOn(level, "Backhoe/Cameras/Cabin")->Render();
    // The picture a mirror's material shows, once it is checked to be the mirror's own.
    auto shown = [&](const std::string& side) -> const Texture* {
        const std::string glass = "Backhoe/Mirrors/Mirror" + side + "/Glass";
        auto* reflection = level.Object(glass).GetComponent<MirrorReflection>();
        // Only the cabin camera has been rendered by the test, so one reflection camera is
        // expected for each glass.
        EXPECT_EQ(reflection->m_ReflectionCameras.size(), 1u) << side << ": seen from the cab";
        const Texture* texture =
            level.Object(glass).GetComponent<MeshRenderer>()->sharedMaterial()->GetTexture(
                kReflectionTex);
        EXPECT_EQ(texture, reflection->m_ReflectionTexture.get()) << side;
        return texture;
    };
    // Pointers are compared: a single material shared by both glasses could hold just one texture,
    // and both sides would return the same one.
    EXPECT_NE(shown("L"), shown("R"));
}

}  // namespace
}  // namespace gw::test
