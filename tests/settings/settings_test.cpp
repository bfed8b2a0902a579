/*
 * Checks that each choice on the settings screen reaches the store and the part of the program it
 * drives, and that stored choices come back when a scene opens. A test fills the in-memory store,
 * calls Open to load the scene and run one frame, then changes controls and reads the store, the
 * components and the recording host. Toggles for sound and effects need a further step before they
 * take hold; the other controls are checked right after the change. The quality level belongs to
 * the process, not to a SettingsWorld, so tests that depend on a change of it set it themselves.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/core/engine.h"
#include "platform/core/prefab.h"
#include "platform/log/log.h"
#include "platform/render/bloom_effect.h"
#include "platform/render/quality_level.h"
#include "platform/render/sun_shafts_effect.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/slider.h"
#include "platform/ui/toggle.h"
#include "settings/settings.h"
#include "settings/settings_loader.h"
#include "settings_world.h"

namespace gw::test {
namespace {

// Shorthands for the scene's live components. They dereference what they look up, so call them
// after Open and with the path of an object that has the component. GoogleTest builds the fixture
// anew for each test, so nothing stored in one reaches the next.
class SettingsTest : public ::testing::Test {
  protected:
    bool Playing() { return s.Get<AudioSource>("Ambient").isPlaying(); }
    bool Shafts(const std::string& camera = "Cam") {
        return s.Get<SunShaftsEffect>(camera).enabled();
    }
    bool Bloom(const std::string& camera = "Cam") { return s.Get<BloomEffect>(camera).enabled(); }
    bool On(const std::string& toggle) { return s.Get<Toggle>("Canvas/" + toggle).isOn; }
    // The index of the selected entry, which need not be the number stored; see the control
    // layouts.
    int Shown(const std::string& dropdown) { return s.Get<Dropdown>("Canvas/" + dropdown).value; }

    SettingsWorld s;
};

TEST_F(SettingsTest, NothingStoredShowsEverythingOffAndSilencesTheScene) {
    s.Open();
    EXPECT_FALSE(Playing());
    EXPECT_FALSE(Shafts());
    EXPECT_FALSE(Bloom());
    EXPECT_FALSE(On("Ambient"));
    EXPECT_FALSE(On("Shaft"));
    EXPECT_FALSE(On("Bloom"));
    EXPECT_EQ(Shown("Quality"), 2);  // the program's own High, which is what plays
    EXPECT_EQ(Shown("Resolution"), 0);
    EXPECT_EQ(Shown("Layout"), 0);
    // Our own two: pausing in the background and full volume, as before there were settings.
    EXPECT_TRUE(On("FocusPause"));
    EXPECT_EQ(s.Get<Slider>("Canvas/Volume").value, 100.0f);
    // A fresh install keeps the program's quality; restoring the controls stores nothing.
    EXPECT_EQ(QualityLevel(), 2);
    // Guards against restoring a control in the way a player's change arrives, which would write
    // defaults into a store that should stay empty.
    EXPECT_TRUE(s.prefs.AllInts().empty());
}

TEST_F(SettingsTest, OnlyThreeMeansOn) {
    struct Case {
        int stored;
        bool on;
    };
    // The values 1 and -3 catch a check for nonzero, for positive or for magnitude; only equality
    // with 3 passes all four cases.
    for (Case c : {Case{3, true}, Case{1, false}, Case{0, false}, Case{-3, false}}) {
        SCOPED_TRACE("stored " + std::to_string(c.stored));
        // A world for each value, because the stored numbers have to be in place before the scene
        // opens.
        SettingsWorld world;
        // 3 is what the first start stores for the ambient sound.
        for (const char* key : {"AmbientSound", "Shaft", "amplifyColor"}) {
            world.prefs.SetInt(key, c.stored);
        }
        world.Open();
        EXPECT_EQ(world.Get<AudioSource>("Ambient").isPlaying(), c.on);
        EXPECT_EQ(world.Get<SunShaftsEffect>("Cam").enabled(), c.on);
        EXPECT_EQ(world.Get<BloomEffect>("Cam").enabled(), c.on);
        for (const char* toggle : {"Ambient", "Shaft", "Bloom"}) {
            EXPECT_EQ(world.Get<Toggle>(std::string("Canvas/") + toggle).isOn, c.on) << toggle;
        }
    }
}

TEST_F(SettingsTest, ASwitchIsStoredAtTheEndOfTheFrameAndBothEffectsFollowTheStore) {
    s.prefs.SetInt("amplifyColor", 3);
    s.Open();
    ASSERT_TRUE(Bloom());
    s.Get<Toggle>("Canvas/Shaft").SetIsOn(true);
    EXPECT_FALSE(s.prefs.HasKey("Shaft")) << "not before the frame has ended";
    EXPECT_FALSE(Shafts());
    // The end of this frame writes the switch and then brings the effects in line with the store.
    s.world.Step();
    EXPECT_EQ(s.prefs.GetInt("Shaft"), 3);
    EXPECT_TRUE(Shafts());
    EXPECT_TRUE(Bloom()) << "bloom set again from the store, so as it was";
    // Bloom was switched off by hand since: the next change puts it back from the store.
    s.Get<BloomEffect>("Cam").SetEnabled(false);
    s.Get<Toggle>("Canvas/Shaft").SetIsOn(false);
    s.world.Step();
    // Off is written as 0; the key is not removed.
    EXPECT_EQ(s.prefs.GetInt("Shaft"), 0);
    EXPECT_FALSE(Shafts());
    EXPECT_TRUE(Bloom());
    EXPECT_FALSE(Shafts("Other")) << "every camera follows the store";
}

// The cameras a player can switch to, and those made after the scene started (the cab camera
// of the machine a level makes, a camera on an object switched on), follow the switches as
// the main camera does.
TEST(SettingsCamerasTest, EveryCameraFollowsTheSwitchesAlsoOnesMadeLater) {
    // Both values are tried so that a camera which merely keeps the state its effects were made
    // with fails one of the passes.
    for (int stored : {3, 0}) {
        SCOPED_TRACE("stored " + std::to_string(stored));
        SettingsWorld s;
        s.prefs.SetInt("Shaft", stored);
        s.prefs.SetInt("amplifyColor", stored);
        // Spliced into every camera below, so that all four carry the same two effects.
        const char* effects = R"({"type": "SunShaftsEffect"}, {"type": "BloomEffect"})";
        s.world.assets.Write("prefabs/machine.json",
                             std::string(R"({"name": "Machine", "children": [{"name": "Cab",
            "components": [{"type": "Camera", "enabled": false}, )") +
                                 effects + "]}]}");
        s.Open(std::string(R"({"objects": [
            {"name": "Main", "tag": "MainCamera", "components": [{"type": "Camera"}, )") +
               effects + R"(]},
            {"name": "Top", "components": [{"type": "Camera", "enabled": false}, )" +
               effects +
               R"(]},
            {"name": "Later", "active": false, "components": [{"type": "Camera"}, )" +
               effects +
               R"(]},
            {"name": "Loader", "components": [{"type": "SettingsLoader"}]}]})");
        // Made after Open, so the loader has already started and cannot have met this camera then.
        s.world.engine.Instantiate(*s.world.engine.assets().Find<Prefab>("machine"));
        s.world.Object("Later").SetActive(true);
        s.world.Step();
        // Top and the cab have disabled cameras, and their effects must follow all the same.
        for (const char* camera : {"Main", "Top", "Later", "Machine/Cab"}) {
            EXPECT_EQ(s.Get<SunShaftsEffect>(camera).enabled(), stored == 3) << camera;
            EXPECT_EQ(s.Get<BloomEffect>(camera).enabled(), stored == 3) << camera;
        }
    }
}

// The state is read when the frame ends, not taken from each flip: on, off, on stores 3, and a
// single off in the next frame stores 0.
TEST_F(SettingsTest, TwoFlipsInOneFrameBothStoreTheStateAtItsEnd) {
    s.Open();
    auto& ambient = s.Get<Toggle>("Canvas/Ambient");
    ambient.SetIsOn(true);
    ambient.SetIsOn(false);
    ambient.SetIsOn(true);
    s.world.Step();
    EXPECT_EQ(s.prefs.GetInt("AmbientSound"), 3);
    EXPECT_TRUE(Playing());
    ambient.SetIsOn(false);
    s.world.Step();
    EXPECT_EQ(s.prefs.GetInt("AmbientSound"), 0);
    EXPECT_FALSE(Playing());
}

TEST_F(SettingsTest, QualityTwoIsStoredAndSetWithItsCostlyPartsHeldBack) {
    // Starts from the lowest level, so that choosing 2 is a real change with parts left to hold
    // back.
    SetQualityLevel(0, true);
    s.Open();
    s.Get<Dropdown>("Canvas/Quality").SetValue(2);
    // No step is needed here: the dropdown stores its choice at once, unlike the effect toggles.
    EXPECT_EQ(s.prefs.GetInt("Quality"), 2);
    EXPECT_EQ(QualityLevel(), 2);
    EXPECT_TRUE(ProcessQuality().hasPendingChanges());
    // The level already reads 2, while the render scale in use is still that of level 0; this gap
    // is what the pending changes stand for.
    EXPECT_EQ(ProcessQuality().active().renderScale, QualitySettings::Level(0).renderScale);

    // The next scene shows the stored choice and, being a load, applies all of it.
    SetQualityLevel(0, true);
    // Level 0 was set again just before, so a 2 found after this world opens can only come from
    // its store.
    SettingsWorld next;
    next.prefs.SetInt("Quality", 2);
    next.Open();
    EXPECT_EQ(next.Get<Dropdown>("Canvas/Quality").value, 2);
    EXPECT_EQ(QualityLevel(), 2);
    EXPECT_FALSE(ProcessQuality().hasPendingChanges());
}

// The host has no display modes by default, which stands for running without a window. The chosen
// index is kept, and the host is not asked for any size.
TEST_F(SettingsTest, WithoutAWindowAResolutionIsStoredOnly) {
    s.Open();
    s.Get<Dropdown>("Canvas/Resolution").SetValue(2);
    EXPECT_EQ(s.prefs.GetInt("Resolution"), 2);
    EXPECT_TRUE(s.host.applied.empty());
    EXPECT_EQ(s.Get<Dropdown>("Canvas/Resolution").options.size(), 3u) << "the scene's list";
}

TEST_F(SettingsTest, InAWindowTheListIsTheWindowsSizesAndAChoiceIsApplied) {
    // The store holds an index into this list, not a size: 1 means 1600 x 900, and 2 the entry
    // flagged as full screen.
    s.host.modes = {{1280, 720}, {1600, 900}, {0, 0, true}};
    s.prefs.SetInt("Resolution", 1);
    s.Open();
    // The stored size is put back when the scene starts.
    ASSERT_EQ(s.host.applied.size(), 1u);
    EXPECT_EQ(s.host.applied[0], (DisplayMode{1600, 900}));
    auto& drop = s.Get<Dropdown>("Canvas/Resolution");
    EXPECT_EQ(drop.options, (std::vector<std::string>{"1280 x 720", "1600 x 900", "Full screen"}));
    EXPECT_EQ(drop.value, 1);
    drop.SetValue(2);
    EXPECT_EQ(s.prefs.GetInt("Resolution"), 2);
    EXPECT_EQ(s.host.applied.back(), (DisplayMode{0, 0, true}));
    // A later scene of the same run leaves the window as the player has it.
    s.Open();
    // Two in all: the size restored by the first Open and the full screen chosen after it. The
    // second Open adds none.
    EXPECT_EQ(s.host.applied.size(), 2u);
}

// A missing key is not the same as a stored 0: nothing is applied here, while a stored index, even
// one outside the list, does set a size.
TEST_F(SettingsTest, AWindowSizeNeverChosenLeavesTheWindowAlone) {
    s.host.modes = {{1280, 720}, {1600, 900}};
    s.Open();
    EXPECT_TRUE(s.host.applied.empty());
}

TEST_F(SettingsTest, StoredChoicesOutsideTheirListsReadAsTheFirstAndAreLogged) {
    ScopedLogCapture log;
    s.host.modes = {{1280, 720}, {1600, 900}};
    s.prefs.SetInt("Quality", 7);
    s.prefs.SetInt("Resolution", -1);
    // Within the three entries of the list, yet still invalid, since the layouts are stored as 0,
    // 1 and 3.
    s.prefs.SetInt("ControlType", 2);
    s.Open();
    EXPECT_EQ(Shown("Quality"), 0);
    EXPECT_EQ(Shown("Resolution"), 0);
    EXPECT_EQ(Shown("Layout"), 0);
    // A bad stored quality falls to level 0, whereas with nothing stored the program's own level
    // stays.
    EXPECT_EQ(QualityLevel(), 0);
    ASSERT_EQ(s.host.applied.size(), 1u);
    EXPECT_EQ(s.host.applied[0], (DisplayMode{1280, 720}));
    EXPECT_TRUE(log.Contains("\"Quality\" 7"));
    EXPECT_TRUE(log.Contains("\"Resolution\" -1"));
    EXPECT_TRUE(log.Contains("\"ControlType\" 2"));
    // Shown as the default, but the store keeps what it holds until the player chooses.
    EXPECT_EQ(s.prefs.GetInt("ControlType"), 2);
}

// Position and stored number part at the last entry: index 2 is stored as 3. Both directions are
// checked, first reading 3 back as index 2, then writing each index.
TEST_F(SettingsTest, TheControlLayoutsAreStoredAsZeroOneAndThree) {
    s.prefs.SetInt("ControlType", 3);
    s.Open();
    EXPECT_EQ(Shown("Layout"), 2);
    auto& layout = s.Get<Dropdown>("Canvas/Layout");
    // Begins at index 2 and visits 1, 0 and 2, so every step really changes the selection.
    for (auto [index, stored] : {std::pair{1, 1}, std::pair{0, 0}, std::pair{2, 3}}) {
        layout.SetValue(index);
        EXPECT_EQ(s.prefs.GetInt("ControlType"), stored) << index;
    }
}

TEST_F(SettingsTest, FocusPauseAndMasterVolumeAreStoredAndReachTheProgram) {
    s.prefs.SetInt("MasterVolume", 40);
    s.Open();
    auto& listener = *s.world.engine.system<AudioSystem>()->device();
    // The store and the slider count from 0 to 100 and the listener from 0 to 1, so 40 becomes
    // 0.4.
    EXPECT_FLOAT_EQ(listener.listenerVolume(), 0.4f);
    EXPECT_EQ(s.Get<Slider>("Canvas/Volume").value, 40.0f);
    // Stops the test here if nothing was recorded, as calling back() on an empty vector is
    // undefined.
    ASSERT_FALSE(s.host.pauseOnFocusLoss.empty());
    EXPECT_TRUE(s.host.pauseOnFocusLoss.back());

    s.Get<Toggle>("Canvas/FocusPause").SetIsOn(false);
    // The key holds the opposite of the toggle: switching the pause off stores 3. With no key the
    // pause is therefore on, without a default having to be written.
    EXPECT_EQ(s.prefs.GetInt("NoFocusPause"), 3);
    EXPECT_FALSE(s.host.pauseOnFocusLoss.back());
    s.Get<Slider>("Canvas/Volume").SetValue(75);
    EXPECT_EQ(s.prefs.GetInt("MasterVolume"), 75);
    EXPECT_FLOAT_EQ(listener.listenerVolume(), 0.75f);

    SettingsWorld next;
    next.prefs.SetInt("NoFocusPause", 3);
    // Above the range on purpose; the slider must come up at its limit of 100.
    next.prefs.SetInt("MasterVolume", 250);
    next.Open();
    EXPECT_FALSE(next.Get<Toggle>("Canvas/FocusPause").isOn);
    EXPECT_FALSE(next.host.pauseOnFocusLoss.back());
    EXPECT_EQ(next.Get<Slider>("Canvas/Volume").value, 100.0f);
}

// The tag is only a fallback. With no camera in its fields the loader takes the tagged one, and a
// camera named there, Other in the second world, is kept.
TEST_F(SettingsTest, ALoaderWithoutACameraUsesTheOneTaggedMainCamera) {
    s.prefs.SetInt("Shaft", 3);
    s.Open(SettingsScene(R"({"AmbiantSound": "Ambient"})"));
    EXPECT_EQ(s.Get<SettingsLoader>("Loader").mainCamera.get(), &s.Get<Camera>("Cam"));
    EXPECT_TRUE(Shafts("Cam"));

    SettingsWorld named;
    named.prefs.SetInt("Shaft", 0);
    named.Open(SettingsScene(R"({"AmbiantSound": "Ambient", "mainCamera": "Other"})"));
    EXPECT_EQ(named.Get<SettingsLoader>("Loader").mainCamera.get(), &named.Get<Camera>("Other"));
    EXPECT_FALSE(named.Get<SunShaftsEffect>("Other").enabled());
}

TEST_F(SettingsTest, WithoutALoaderOrAmbientSoundTheChoiceIsStillStored) {
    // Empty fields leave the loader with no ambient sound to drive, and switching its object off
    // takes the loader away as well.
    s.Open(SettingsScene("{}"));
    s.world.Object("Loader").SetActive(false);
    s.Get<Toggle>("Canvas/Ambient").SetIsOn(true);
    s.Get<Toggle>("Canvas/Bloom").SetIsOn(true);
    // The toggles are written at the end of a frame, so this step is needed even with no loader to
    // act on them.
    s.world.Step();
    EXPECT_EQ(s.prefs.GetInt("AmbientSound"), 3);
    EXPECT_EQ(s.prefs.GetInt("amplifyColor"), 3);
    // The sound object is still in the scene, but nothing is left that would start it.
    EXPECT_FALSE(Playing());
}

}  // namespace
}  // namespace gw::test
