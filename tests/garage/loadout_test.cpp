// The loadout a level applies: colour (picked and loaded), driving values from the upgrade
// tables, and the vehicle loader making the chosen machine with its cab camera reachable.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "garage/vehicle_loader.h"
#include "garage_world.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/log/log.h"
#include "platform/physics/vehicle_controller.h"
#include "platform/render/authored_color.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"

namespace gw::test {
namespace {

// Checks what a saved choice does to a machine: its colour, its driving values, and which prefab a
// level creates. Each test writes keys to the in-memory store, loads a scene that reads them, and
// inspects the resulting components. A machine counts as owned when its "Truck" key holds 3, and
// "TruckID" names the one last shown, which is not necessarily the one that drives. The derived
// fixtures add prefabs and levels for the vehicle loader, and load them after the keys are set.
class LoadoutTest : public ::testing::Test {
  protected:
    // Looks the material up among the engine's assets, so it reads the one object that the loader
    // and the picker tint, not a copy held by a renderer.
    glm::vec4 Body() { return garage.world.engine.assets().Find<Material>("body")->color; }
    // Materials hold linear colours while scenes give them as hex. Expected values go through the
    // same conversion, so they can be compared exactly.
    static glm::vec4 Linear(const char* hex) { return LinearColor(ReadColor(nlohmann::json(hex))); }

    GarageWorld garage;
};

TEST_F(LoadoutTest, ColourLoaderTintsWithSavedColoursZeroToSevenOnly) {
    const glm::vec4 authored = Linear("#F4B000");
    // 0 and 7 are the two ends of the accepted range; 8 and -1 lie just outside it and must leave
    // the authored colour in place.
    const std::pair<int, glm::vec4> cases[] = {
        {0, Linear("#FF0000")}, {7, Linear("#00FFFF")}, {8, authored}, {-1, authored}};
    for (const auto& [saved, expected] : cases) {
        // The material is an asset and keeps its tint from one load to the next. Without this
        // reset the out-of-range cases would find the colour that saved number 7 left behind.
        garage.world.engine.assets().Find<Material>("body")->color = authored;
        garage.prefs.SetInt("TruckColor1", saved);
        garage.Load(R"([{"prefab": "machine1"}])", "insaat");
        EXPECT_EQ(Body(), expected) << "saved colour " << saved;
    }
}

TEST_F(LoadoutTest, ColourPickerSavesForTheShownVehicleAndTints) {
    // The picker builds its key from this number, so the colour is saved under "TruckColor2".
    garage.prefs.SetInt("TruckID", 2);
    garage.Load(R"([{"name": "Picker", "components": [{"type": "ColorPicker", "fields": {
        "renk": "material:body", "mini": null, "Colors": ["#FF0000", "#00FF00"]}}]}])");
    garage.Call("Picker", "ColorPicker", "SetColor", 1);
    EXPECT_EQ(garage.Get("TruckColor2"), 1);
    EXPECT_EQ(Body(), Linear("#00FF00"));
    // 8 is past the two colours listed here. The store is written anyway, but there is no colour
    // to apply, so the green of the previous pick remains.
    garage.Call("Picker", "ColorPicker", "SetColor", 8);
    EXPECT_EQ(garage.Get("TruckColor2"), 8) << "saved all the same";
    EXPECT_EQ(Body(), Linear("#00FF00")) << "nothing tinted";
}

// The model's own values 5, 6 and 7 appear in none of the tables, so a result shows at once
// whether a value was kept or replaced.
constexpr const char* kDriven = R"([{"name": "Truck", "components": [
    {"type": "Rigidbody"}, {"type": "BoxCollider"},
    {"type": "VehicleController", "fields": {"enginePower": 5, "topSpeed": 6, "brakePower": 7}},
    {"type": "UpgradeLoader", "fields": {"enginePower": [100, 110, 120],
     "maxSpeed": [10, 11, 12], "brakeUpgrade": [1000, 1100, 1200]}}]}])";

TEST_F(LoadoutTest, UpgradeLoaderUsesTheLevelsOfTheOwnedVehicleInTruckID) {
    garage.prefs.SetInt("TruckID", 1);
    garage.prefs.SetInt("Truck1", 3);
    garage.prefs.SetInt("Engine1", 2);
    // The table has entries 0 to 2, so 3 is the first level past its end.
    garage.prefs.SetInt("Speed1", 3);   // past the table: the model keeps its value
    garage.prefs.SetInt("Brake1", -1);  // likewise
    // If the loader read vehicle 0's level by mistake, the engine power would be 110 and not the
    // 120 that level 2 gives.
    garage.prefs.SetInt("Engine0", 1);  // another vehicle's
    garage.Load(kDriven, "insaat");
    auto* drive = garage.world.Object("Truck").GetComponent<VehicleController>();
    EXPECT_EQ(drive->enginePower, 120);
    EXPECT_EQ(drive->topSpeed, 6);
    EXPECT_EQ(drive->brakePower, 7);
}

TEST_F(LoadoutTest, UpgradeLoaderLeavesTheModelInGarageAndMenuScenes) {
    // The same truck is loaded into each scene, so the scene's name alone decides. "Garage2" shows
    // that more than the exact name "Garage" is left out.
    for (const char* scene : {"Garage", "Garage2", "MainMenu", "insaat"}) {
        garage.Load(kDriven, scene);
        auto* drive = garage.world.Object("Truck").GetComponent<VehicleController>();
        const bool applied = std::string(scene) == "insaat";
        // No level is saved, so the loader falls back to level 0, whose engine power is 100.
        EXPECT_EQ(drive->enginePower, applied ? 100 : 5) << scene;
    }
}

// The extra text goes in front of the first object, so it must be empty or end with its own comma.
// Start is inactive, which holds the loader back until a test switches it on, and the third camera
// is null so that the created machine's cab can take its place.
std::string LevelWith(const std::string& extra) {
    return R"([)" + extra + R"(
      {"name": "Cameras", "children": [
        {"name": "Follow", "components": [{"type": "Camera"}, {"type": "FollowCamera",
          "fields": {"targetTag": "Player", "distance": 10, "height": 4}}]},
        {"name": "Top", "components": [{"type": "Camera", "enabled": false}]}]},
      {"name": "GameControl", "components": [{"type": "CameraSwitcher", "fields": {
        "cameras": ["Cameras/Follow", "Cameras/Top", null]}}]},
      {"name": "Start", "active": false, "transform": {"position": [40, 1, 8], "rotation": [0, 90, 0]},
       "components": [{"type": "VehicleLoader", "fields": {"cameraSwitcher": "GameControl",
         "Vehicle": ["prefab:cab0", "prefab:cab1"]}}]}])";
}

class VehicleLoaderTest : public LoadoutTest {
  protected:
    // Both prefabs carry the "Player" tag, by which the follow camera and the tests find the
    // machine, and a cab camera that starts disabled. They are written here, before a level that
    // names them can load.
    VehicleLoaderTest() {
        for (const char* id : {"0", "1"}) {
            garage.world.assets.Write(std::string("prefabs/cab") + id + ".json",
                                      std::string(R"({"name": "Cab)") + id + R"(", "tag": "Player",
                "children": [{"name": "Cameras", "children": [{"name": "Cabin",
                  "components": [{"type": "Camera", "enabled": false}]}]}]})");
        }
    }
    // Loading already runs one frame, with the loader still asleep. Switching Start on wakes it,
    // and the extra step gives the cameras a frame to find the new machine.
    void StartLevel(const std::string& extra = "") {
        garage.Load(LevelWith(extra), "insaat");
        garage.world.Object("Start").SetActive(true);
        garage.world.Step();
    }
    std::vector<GameObject*> Players() {
        return garage.world.engine.FindGameObjectsWithTag("Player");
    }
};

TEST_F(VehicleLoaderTest, MakesTheChosenMachineOnItsPoseAndTheCamerasFindIt) {
    garage.prefs.SetInt("TruckID", 1);
    garage.prefs.SetInt("Truck1", 3);
    StartLevel();
    ASSERT_EQ(Players().size(), 1u);
    GameObject& made = *Players()[0];
    EXPECT_EQ(made.name, "Cab1");
    EXPECT_LT(glm::distance(made.transform().position(), glm::vec3(40, 1, 8)), 0.01f);
    // Start is turned 90 degrees about Y, which swings the forward direction from +Z to +X.
    EXPECT_NEAR(made.transform().forward().x, 1.0f, 1e-4f);
    // Behind a machine heading +X from the first frame: no swoop across the site.
    const glm::vec3 follow = garage.world.Object("Cameras/Follow").transform().position();
    // The camera sits 10 behind and 4 above the machine: heading +X from (40, 1, 8), that is x =
    // 40 - 10 = 30 and y = 1 + 4 = 5.
    EXPECT_LT(glm::distance(follow, glm::vec3(30, 5, 8)), 0.01f);

    auto* switcher = garage.world.Object("GameControl").GetComponent<CameraSwitcher>();
    auto* cab = garage.world.Object("Cab1/Cameras/Cabin").GetComponent<Camera>();
    EXPECT_FALSE(cab->enabled());
    // The level starts on the follow camera, so one change reaches the top view and the second
    // reaches the cab. A third wraps round to the follow camera.
    switcher->NextCamera();
    switcher->NextCamera();
    EXPECT_TRUE(cab->enabled()) << "the third camera is the created machine's cab";
    switcher->NextCamera();
    EXPECT_TRUE(garage.world.Object("Cameras/Follow").GetComponent<Camera>()->enabled());
}

TEST_F(VehicleLoaderTest, AStoredNumberPastTheListDrivesMachineZero) {
    ScopedLogCapture log;
    garage.prefs.SetInt("TruckID", 5);
    // Ownership is granted so that the short list is the only reason for falling back to machine
    // 0.
    garage.prefs.SetInt("Truck5", 3);  // owned, so it would drive, but the level lacks it
    StartLevel();
    ASSERT_EQ(Players().size(), 1u);
    EXPECT_EQ(Players()[0]->name, "Cab0");
    EXPECT_TRUE(log.Contains("machine 5 is not one of the 2 machines"));
}

TEST_F(VehicleLoaderTest, AMachineOnlyLookedAtInTheGarageDoesNotDrive) {
    garage.prefs.SetInt("TruckID", 1);
    // "TruckID" names machine 1, but its ownership key was never set, so the loader must not
    // create it.
    StartLevel();
    ASSERT_EQ(Players().size(), 1u);
    EXPECT_EQ(Players()[0]->name, "Cab0");
}

// Three machines whose engine tables tell them apart (machine N at level L: 1000 (N + 1) + L)
// and a level that makes one of them, with the level's horn.
class DrivenMachineTest : public VehicleLoaderTest {
  protected:
    // Each machine gets a table of its own; for machine 1 it is 2000, 2001, 2002, 2003. One engine
    // power therefore tells both which machine was made and which level was applied to it.
    DrivenMachineTest() {
        for (int id = 0; id < 3; ++id) {
            const int base = 1000 * (id + 1);
            std::string table;
            for (int level = 0; level < 4; ++level) {
                table += (level ? ", " : "") + std::to_string(base + level);
            }
            garage.world.assets.Write("prefabs/drive" + std::to_string(id) + ".json",
                                      R"({"name": "Drive)" + std::to_string(id) +
                                          R"(", "tag": "Player", "components": [
                {"type": "Rigidbody"}, {"type": "BoxCollider"}, {"type": "VehicleController"},
                {"type": "UpgradeLoader", "fields": {"enginePower": [)" +
                                          table + R"(]}}]})");
        }
    }
    // Start is active here, unlike in the other levels, so the machine is made during the load
    // itself. The horn is then sounded, because its clip is read back from the audio source.
    void PlayLevel() {
        garage.Load(R"([
          {"name": "GameControl", "components": [{"type": "AudioSource"}, {"type": "Horn",
            "fields": {"hornClips": ["clip:horn0", "clip:horn1", "clip:horn2", "clip:horn3"]}}]},
          {"name": "Start", "components": [{"type": "VehicleLoader", "fields": {
            "Vehicle": ["prefab:drive0", "prefab:drive1", "prefab:drive2"]}}]}])",
                    "insaat");
        garage.world.Call("GameControl", "Horn", "HornOn");
    }
    std::string HornSounding() {
        return garage.world.Object("GameControl").GetComponent<AudioSource>()->clip.name;
    }
};

// The machine made, its upgrade levels and its horn all belong to the machine that drives:
// the one in "TruckID" when owned, else the last owned one the garage showed, else machine 0.
TEST_F(DrivenMachineTest, TheMachineMadeItsUpgradesAndItsHornAreTheDrivenMachines) {
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, int>> saved;
        const char* made;
        float enginePower;
        const char* horn;
    };
    const Case cases[] = {
        {"nothing chosen", {}, "Drive0", 1001, "horn1"},
        {"an owned machine shown", {{"TruckID", 1}, {"Truck1", 3}}, "Drive1", 2002, "horn2"},
        {"a machine not bought shown", {{"TruckID", 2}}, "Drive0", 1001, "horn1"},
        {"a machine not bought shown after an owned one",
         {{"TruckID", 2}, {"Truck1", 3}, {"DrivenTruckID", 1}},
         "Drive1",
         2002,
         "horn2"},
        {"the remembered machine is not owned (a damaged save)",
         {{"TruckID", 2}, {"DrivenTruckID", 1}},
         "Drive0",
         1001,
         "horn1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Ownership and the remembered machine would otherwise carry over from the previous case
        // and change which machine drives.
        garage.prefs.DeleteAll();
        for (int id = 0; id < 3; ++id) {
            // Each machine gets a different engine level and horn: machine 0 has 1 and machine 1
            // has 2. Machine 1 with its own level gives 2002; with machine 0's level it would give
            // 2001, so a mix-up between the machine made and the keys read shows in the number.
            garage.prefs.SetInt("Engine" + std::to_string(id), id + 1);
            garage.prefs.SetInt(std::to_string(id) + "HornID", id + 1);
        }
        // Written after the defaults above, so a case can add to them or replace them.
        for (const auto& [key, value] : c.saved) garage.prefs.SetInt(key, value);
        PlayLevel();
        ASSERT_EQ(Players().size(), 1u);
        EXPECT_EQ(Players()[0]->name, c.made);
        EXPECT_EQ(Players()[0]->GetComponent<VehicleController>()->enginePower, c.enginePower);
        EXPECT_EQ(HornSounding(), c.horn);
    }
}

TEST_F(VehicleLoaderTest, ALevelWithItsOwnMachineKeepsIt) {
    // The text ends with a comma because it is placed in front of the level's other objects.
    StartLevel(R"({"name": "Own", "tag": "Player", "transform": {"position": [1, 0, 0]}},)");
    ASSERT_EQ(Players().size(), 1u);
    EXPECT_EQ(Players()[0]->name, "Own");
    // The machine must also stay where the level put it and not be moved to the loader's pose at
    // (40, 1, 8).
    EXPECT_EQ(Players()[0]->transform().position(), glm::vec3(1, 0, 0));
}

// The level's own machine comes after the loader in the level, as a level's content does: it
// wakes after the loader, is kept all the same, and its cab is the third camera.
TEST_F(VehicleLoaderTest, ALevelsOwnMachineAfterTheLoaderIsKeptWithItsCab) {
    std::string level = LevelWith("");
    // The loader and, after it, the level's machine, both in one level switched on at once.
    const std::string loader = R"({"name": "Start", "active": false,)";
    // Wraps Start in a new parent, Level, by replacing the opening of its text. The inactive flag
    // moves up to the parent, so Start itself becomes active and wakes together with it. The
    // searched text must match LevelWith character for character, or it is not found.
    level.replace(level.find(loader), loader.size(),
                  R"({"name": "Level", "active": false, "children": [{"name": "Start",)");
    // The last bracket closes the whole array. The text put in its place adds Own as a sibling
    // after Start, then closes the list of children, the Level object and the array again.
    level.replace(level.rfind("]"), 1, R"(, {"name": "Own", "tag": "Player", "children": [
        {"name": "Cameras", "children": [{"name": "Cabin",
          "components": [{"type": "Camera", "enabled": false}]}]}]}]}])");
    garage.Load(level, "insaat");
    // One switch wakes both children. The loader comes first, so it has to notice a machine that
    // has not woken yet and leave it as the only one.
    garage.world.Object("Level").SetActive(true);
    garage.world.Step();
    ASSERT_EQ(Players().size(), 1u);
    EXPECT_EQ(Players()[0]->name, "Own");
    auto* switcher = garage.world.Object("GameControl").GetComponent<CameraSwitcher>();
    switcher->NextCamera();
    switcher->NextCamera();
    // The cab is found although the machine sits below Level and not at the top of the scene,
    // where a created machine is.
    EXPECT_TRUE(garage.world.Object("Level/Own/Cameras/Cabin").GetComponent<Camera>()->enabled())
        << "the third camera is the level's machine's cab";
}

}  // namespace
}  // namespace gw::test
