// Camera holders that switch by the scene's name.
#include <gtest/gtest.h>

#include "support/test_world.h"

namespace gw::test {
namespace {

// Loads one scene under several scene names and checks which objects are active after a step. A
// name containing "Garage", with that capital, switches off the menu camera's object and the
// default holder, while the settings with their own garageSceneName react to "Shop" instead.
constexpr const char* kHolders = R"({"objects": [
    {"name": "MenuCam", "components": [{"type": "MenuCamera"}]},
    {"name": "Holder", "active": false},
    {"name": "Settings", "components": [{"type": "GarageSettings", "fields": {
        "cameraParent": "Holder"}}]},
    {"name": "ShopHolder"},
    {"name": "ShopSettings", "components": [{"type": "GarageSettings", "fields": {
        "garageSceneName": "Shop", "cameraParent": "ShopHolder"}}]}]})";

TEST(MenuCameras, GarageScenesByNameContainmentHideTheMenuCamerasAndHolders) {
    struct Case {
        const char* scene;
        bool garage;
        bool shop;
    } cases[] = {{"Garage", true, false},  {"MyGarage2", true, false}, {"giris", false, false},
                 {"garage", false, false}, {"Shop", false, true},      {"insaat", false, false}};
    for (const Case& c : cases) {
        // A fresh world for each name, so nothing switched off in one case carries over to the
        // next.
        TestWorld world;
        ASSERT_TRUE(world.Load(kHolders, c.scene));
        world.Step();
        EXPECT_EQ(world.Object("MenuCam").activeSelf(), !c.garage) << c.scene;
        // Holder is loaded inactive, so outside a garage scene the settings must actively switch
        // it on.
        EXPECT_EQ(world.Object("Holder").activeSelf(), !c.garage) << c.scene;
        EXPECT_EQ(world.Object("ShopHolder").activeSelf(), !c.shop) << c.scene;
    }
}

TEST(MenuCameras, GarageSettingsWithoutAHolderDoesNothing) {
    TestWorld world;
    ASSERT_TRUE(world.Load(R"({"objects": [{"name": "S", "components": [
        {"type": "GarageSettings"}]}]})",
                           "Garage"));
    // The scene name matches here, so the missing holder is really reached.
    world.Step();
    EXPECT_TRUE(world.Object("S").activeSelf());
}

}  // namespace
}  // namespace gw::test
