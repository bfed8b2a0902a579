// The horn: the clip chosen for the current vehicle, no restart while sounding, the air
// brake on release.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/audio/horn.h"
#include "platform/core/engine.h"
#include "platform/core/registry.h"
#include "platform/log/log.h"
#include "platform/prefs/memory_prefs.h"
#include "support/test_world.h"

namespace gw::test {
namespace {

// Horn gets no source field here, so it plays through the AudioSource on its own object. Clip
// references carry the prefix "clip:" while the loaded clip's name does not, so tests compare with
// "horn0".
constexpr const char* kMachine = R"({"objects": [{"name": "Machine", "components": [
    {"type": "AudioSource"},
    {"type": "Horn", "fields": {
        "hornClips": ["clip:horn0", "clip:horn1", "clip:horn2", "clip:horn3"],
        "airBrakeClip": "clip:airbrake"}}]}]})";

// prefs is declared before world, which gets its address, so it is built first and destroyed after
// it. horn and source are borrowed pointers into the loaded world.
class HornTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(world.Load(kMachine));
        horn = world.Object("Machine").GetComponent<Horn>();
        source = world.Object("Machine").GetComponent<AudioSource>();
    }
    // The empty string means silence, even if a clip is still set.
    std::string Playing() const { return source->isPlaying() ? source->clip.name : ""; }

    MemoryPrefs prefs;
    TestWorld world{&prefs, /*withSystems=*/true};
    Horn* horn = nullptr;
    AudioSource* source = nullptr;
};

TEST_F(HornTest, TheSavedChoiceOfTheCurrentVehiclePicksTheClip) {
    struct Case {
        const char* what;
        std::optional<int> vehicle;  // "TruckID"; empty: absent
        std::vector<std::pair<std::string, int>> choices;
        std::string clip;
    };
    // The key is the vehicle's number followed by HornID: TruckID 2 reads 2HornID, whose 3 picks
    // horn3. A missing vehicle counts as 0, and a choice outside 0 to 3 falls back to the first
    // clip. A negative vehicle number goes into the key as it is.
    const Case cases[] = {
        {"nothing saved", std::nullopt, {}, "horn0"},
        {"vehicle 0's choice", std::nullopt, {{"0HornID", 2}}, "horn2"},
        {"vehicle 2's choice", 2, {{"2HornID", 3}, {"0HornID", 1}}, "horn3"},
        {"vehicle 2 has no choice", 2, {{"0HornID", 1}}, "horn0"},
        {"a choice past the list", 1, {{"1HornID", 4}}, "horn0"},
        {"a negative choice", 1, {{"1HornID", -1}}, "horn0"},
        {"a negative vehicle", -3, {{"-3HornID", 1}}, "horn1"},
    };
    for (const Case& c : cases) {
        prefs.DeleteAll();
        if (c.vehicle) prefs.SetInt("TruckID", *c.vehicle);
        for (const auto& [key, value] : c.choices) prefs.SetInt(key, value);
        // A sounding horn ignores HornOn, so without this stop the next case would still report
        // the previous clip.
        source->Stop();
        horn->HornOn();
        EXPECT_EQ(Playing(), c.clip) << c.what;
    }
}

TEST_F(HornTest, AGamesVehicleRuleNamesTheVehicleInsteadOfTheKey) {
    // The rule is static and would outlive this test, so it is cleared below before the checks.
    // With it, Driven 2 leads to 2HornID and horn3; without it, TruckID 1 leads to 1HornID and
    // horn1.
    Horn::SetVehicleRule([](const Prefs& store) { return store.GetInt("Driven"); });
    prefs.SetInt("TruckID", 1);
    prefs.SetInt("1HornID", 1);
    prefs.SetInt("Driven", 2);
    prefs.SetInt("2HornID", 3);
    horn->HornOn();
    Horn::SetVehicleRule(nullptr);
    EXPECT_EQ(Playing(), "horn3");
    source->Stop();
    horn->HornOn();
    EXPECT_EQ(Playing(), "horn1") << "without a rule, the number under the key";
}

TEST_F(HornTest, HeldHornDoesNotRestartAndReleaseSoundsTheAirBrake) {
    prefs.SetInt("0HornID", 1);
    horn->HornOn();
    world.Step(3);
    prefs.SetInt("0HornID", 2);  // a change of choice waits for the next sounding
    horn->HornOn();
    EXPECT_EQ(Playing(), "horn1");

    horn->HornOff();
    EXPECT_EQ(Playing(), "airbrake");
    // Still sounding the air brake: pressing again waits for it to end.
    horn->HornOn();
    EXPECT_EQ(Playing(), "airbrake");
    // At 0.02 s a step, a 0.5 s clip would take 25 steps; the extra 2 cover the truncated fraction
    // and the end itself.
    world.Step(static_cast<int>(source->clip->length() / 0.02f) + 2);
    EXPECT_EQ(Playing(), "");
    horn->HornOn();
    EXPECT_EQ(Playing(), "horn2");
}

TEST(HornSetupTest, OperationsFromTheSceneAndSilenceWithoutSourceOrClips) {
    TestWorld world(nullptr, true);
    ASSERT_TRUE(world.Load(R"({"objects": [
        {"name": "Bare", "components": [{"type": "Horn"}]},
        {"name": "NoClips", "components": [{"type": "AudioSource"}, {"type": "Horn"}]},
        {"name": "Other", "components": [{"type": "AudioSource"}]},
        {"name": "Pointed", "components": [
            {"type": "Horn", "fields": {"source": "Other", "hornClips": ["clip:horn3"]}}]}]})"));
    ScopedLogCapture log;
    const TypeInfo* type = world.Object("Bare").GetComponent<Horn>()->type();
    ASSERT_NE(type, nullptr);
    // Asserted rather than expected, because the result of this lookup is dereferenced at the end
    // of the test.
    ASSERT_NE(type->FindOp("HornOn"), nullptr);
    ASSERT_NE(type->FindOp("HornOff"), nullptr);

    Horn* bare = world.Object("Bare").GetComponent<Horn>();
    bare->HornOn();
    bare->HornOn();
    bare->HornOff();
    int warnings = 0;
    for (const LogLine& line : log.Lines()) {
        warnings += line.text.find("has no AudioSource") != std::string::npos;
    }
    EXPECT_EQ(warnings, 1);  // HornOn comes every frame the key is held: warned once

    world.Object("NoClips").GetComponent<Horn>()->HornOn();
    EXPECT_FALSE(world.Object("NoClips").GetComponent<AudioSource>()->isPlaying());

    // Calls the operation by name with no arguments. The source field points at another object, so
    // it is that object's AudioSource that must sound.
    type->FindOp("HornOn")->call(*world.Object("Pointed").GetComponent<Horn>(), {});
    EXPECT_TRUE(world.Object("Other").GetComponent<AudioSource>()->isPlaying());
}

}  // namespace
}  // namespace gw::test
