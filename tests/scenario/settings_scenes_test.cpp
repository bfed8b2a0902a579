// The shipped scenes and the settings: the main menu's settings screen, the stored choices
// applied by every scene that has a camera or sound, and the control layout chosen in the
// menu reaching the driving input of the next level.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "machine/input_system.h"
#include "platform/audio/audio_source.h"
#include "platform/render/bloom_effect.h"
#include "platform/render/camera.h"
#include "platform/render/quality_level.h"
#include "platform/render/sun_shafts_effect.h"
#include "platform/ui/button.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/toggle.h"
#include "settings/settings_loader.h"
#include "shipped_world.h"

namespace gw::test {
namespace {

constexpr const char* kPanel = "Canvas/SettingsPanel/";

class SettingsScenesTest : public ::testing::Test {
  protected:
    void TearDown() override { SetQualityLevel(2, true); }
    template <class T>
    T& Get(const std::string& path) {
        return *world.Object(path).GetComponent<T>();
    }
    void OpenMenu() {
        world.Load("giris");
        world.StepFrames(2);
    }
    ShippedWorld world;
};

// Every camera of a scene that carries an effect follows its switch: the main one, those
// a player switches to, and the cab camera of the machine the level makes after it started.
TEST_F(SettingsScenesTest, EveryShippedSceneAppliesTheStoredChoices) {
    struct Case {
        const char* scene;
        std::vector<std::string> bloomCameras;  // at least these, beside the main camera
    };
    const Case cases[] = {
        {"giris", {"MenuCamera"}},
        {"Garage", {"GarageCamera"}},
        {"Shop", {"ShopCamera"}},
        {"insaat", {"Cameras/Follow", "Cameras/Top", "Camera-4-Orbit", "Backhoe/Cameras/Cabin"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        for (bool on : {true, false}) {
            SCOPED_TRACE(on ? "on" : "off");
            for (const char* key : {"AmbientSound", "Shaft", "amplifyColor"}) {
                world.prefs.SetInt(key, on ? 3 : 0);
            }
            world.Load(c.scene);
            world.StepFrames(2);
            ASSERT_EQ(world.engine.CountLive<SettingsLoader>(), 1);
            auto* loader = world.engine.FindObjectOfType<SettingsLoader>();
            ASSERT_TRUE(loader->AmbiantSound) << "the scene's ambient bed";
            EXPECT_EQ(loader->AmbiantSound->isPlaying(), on);
            ASSERT_NE(loader->mainCamera.get(), nullptr);
            EXPECT_EQ(loader->mainCamera.get(), Camera::main());
            for (const std::string& path : c.bloomCameras) {
                EXPECT_NE(world.Object(path).GetComponent<BloomEffect>(), nullptr) << path;
            }
            for (Component* component : world.engine.components()) {
                auto* camera = dynamic_cast<Camera*>(component);
                // A camera of a level not played (a trailer bay's view) wakes with its level,
                // and the loader sets it then.
                if (!camera || !camera->gameObject().activeInHierarchy()) continue;
                const std::string path = camera->gameObject().path();
                if (auto* shafts = camera->GetComponent<SunShaftsEffect>()) {
                    EXPECT_EQ(shafts->enabled(), on) << path;
                }
                if (auto* bloom = camera->GetComponent<BloomEffect>()) {
                    EXPECT_EQ(bloom->enabled(), on) << path;
                }
            }
        }
    }
}

TEST_F(SettingsScenesTest, TheMenusSettingsButtonOpensTheScreenShowingTheFirstStartState) {
    OpenMenu();  // a fresh store: the menu runs the first start, which turns the bed on
    EXPECT_TRUE(Get<AudioSource>("Sounds/Ambient").isPlaying());
    Get<Button>("Canvas/MainPanel/Settings").Click();
    world.StepFrames(1);
    EXPECT_TRUE(world.Active("Canvas/SettingsPanel"));
    EXPECT_FALSE(world.Active("Canvas/MainPanel"));
    EXPECT_TRUE(Get<Toggle>(std::string(kPanel) + "Ambient").isOn);
    EXPECT_FALSE(Get<Toggle>(std::string(kPanel) + "Shafts").isOn);
    Get<Button>(std::string(kPanel) + "Back").Click();
    world.StepFrames(1);
    EXPECT_FALSE(world.Active("Canvas/SettingsPanel"));
    EXPECT_TRUE(world.Active("Canvas/MainPanel"));
}

TEST_F(SettingsScenesTest, TheLayoutChosenInTheMenuDrivesTheNextLevel) {
    struct Case {
        int index;
        int stored;
        bool wheelShown;
        bool tilt;
    };
    for (Case c : {Case{1, 1, false, false}, Case{2, 3, false, true}, Case{0, 0, true, false}}) {
        SCOPED_TRACE("layout " + std::to_string(c.index));
        OpenMenu();
        Get<Dropdown>(std::string(kPanel) + "Controls").SetValue(c.index);
        EXPECT_EQ(world.prefs.GetInt("ControlType"), c.stored);
        world.LoadLevel(0);
        auto& input = Get<InputSystem>("GameControl");
        EXPECT_EQ(world.Active("Canvas/Controls/SteeringWheel"), c.wheelShown);
        EXPECT_EQ(input.sWheelControl, c.wheelShown);
        EXPECT_EQ(input.accelInput, c.tilt);
    }
}

TEST_F(SettingsScenesTest, KeysAloneWorkTheSettingsScreen) {
    OpenMenu();
    Get<Button>("Canvas/MainPanel/Settings").Click();
    world.StepFrames(1);
    auto press = [&](KeyCode key) {
        world.Key(key, true);
        world.StepFrames(1);
        world.Key(key, false);
        world.StepFrames(1);
    };
    press(KeyCode::DownArrow);  // the focus shows on the first row: ambient sound
    press(KeyCode::DownArrow);  // sun shafts
    press(KeyCode::Return);
    EXPECT_EQ(world.prefs.GetInt("Shaft"), 3);
    EXPECT_TRUE(Get<SunShaftsEffect>("MenuCamera").enabled());
    EXPECT_FALSE(world.Active("Canvas/LevelPanel")) << "Return belongs to the screen in front";
    press(KeyCode::DownArrow);
    press(KeyCode::DownArrow);  // quality, showing the High in use
    press(KeyCode::LeftArrow);
    EXPECT_EQ(world.prefs.GetInt("Quality"), 1);
    EXPECT_EQ(QualityLevel(), 1);
    // Up from the top row comes round to BACK, which a pad without Backspace presses.
    for (int row = 3; row >= 0; --row) press(KeyCode::UpArrow);
    press(KeyCode::Space);
    EXPECT_TRUE(world.Active("Canvas/MainPanel"));
    EXPECT_FALSE(world.Active("Canvas/SettingsPanel"));
}

}  // namespace
}  // namespace gw::test
