// The key map through the real executable: bindings changed on the CONTROLS screen are saved
// in the data folder, drive the machine and work its arm in the next run's level while the
// old keys do nothing, DEFAULTS brings the shipped keys back, and a hostile controls file is
// refused with the defaults playing. Escape pauses whatever the file says.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "level_script_run.h"

namespace gw::test {
namespace {

class KeyMapCliTest : public CargoLevelRun {
  protected:
    // A run of `scene` (with these extra arguments) playing the script; its dumps come back.
    LevelRun Run(const std::string& args, const Json& steps, double seconds) {
        dir.Write("script.json", Json{{"steps", steps}}.dump());
        LevelRun run;
        run.status = Execute(args + " --seconds " + std::to_string(seconds) + " --script " +
                             Path("script.json"));
        run.log = dir.Read("log.txt");
        const std::string dump = dir.Read("scene.json");
        if (run.status != 0 || dump.empty()) return run;
        const Json scene = Json::parse(dump);
        for (const Json& object : scene["objects"]) run.objects[object["path"]] = object;
        return run;
    }
    // Level 0 with these keys held from 2 s to 4 s, then Escape.
    LevelRun Level(std::initializer_list<const char*> keys) {
        Json steps = Json::array();
        for (const char* key : keys) {
            steps.push_back({{"at", 2.0}, {"key_down", key}});
            steps.push_back({{"at", 4.0}, {"key_up", key}});
        }
        steps.push_back({{"at", 4.2}, {"key_down", "Escape"}});
        return Run("--scene insaat --level 0", steps, 4.5);
    }
    static Json Press(double at, const char* key) {
        return Json::array({{{"at", at}, {"key_down", key}}, {{"at", at + 0.04}, {"key_up", key}}});
    }
    static void Append(Json& steps, const Json& more) {
        for (const Json& step : more) steps.push_back(step);
    }
    Json Controls() const {
        const std::string text = dir.Read("data/controls.json");
        return text.empty() ? Json() : Json::parse(text);
    }

    static constexpr const char* kMachine = "Backhoe";
    static constexpr const char* kBoom = "Backhoe/Model/RearArm/Carriage/Boom";
};

float Moved(const LevelRun& run, const LevelRun& still, const char* path) {
    const Json& p = run.Object(path)["position"];
    const Json& q = still.Object(path)["position"];
    return std::hypot(p[0].get<float>() - q[0].get<float>(), p[2].get<float>() - q[2].get<float>());
}

float Turned(const LevelRun& run, const LevelRun& still, const char* path) {
    return std::abs(run.Object(path)["rotation"][0].get<float>() -
                    still.Object(path)["rotation"][0].get<float>());
}

TEST_F(KeyMapCliTest, KeysRoundOnTheControlsScreenDriveTheNextLevelAndDefaultsBringTheOldOnesBack) {
    // Drive is the third row: down twice, Return, K. Boom down is action 24: two pages down
    // (rows 11, 20), four rows more, Return, J.
    Json steps = {{{"at", 0.1}, {"click", "Canvas/MainPanel/Settings"}},
                  {{"at", 0.2}, {"click", "Canvas/SettingsPanel/Bindings"}}};
    Append(steps, Press(0.3, "DownArrow"));
    Append(steps, Press(0.4, "DownArrow"));
    Append(steps, Press(0.5, "Return"));
    Append(steps, Press(0.6, "K"));
    steps.push_back({{"at", 0.7}, {"click", "Canvas/ControlsPanel/Next"}});
    steps.push_back({{"at", 0.8}, {"click", "Canvas/ControlsPanel/Next"}});
    for (double at : {0.9, 1.0, 1.1, 1.2}) Append(steps, Press(at, "DownArrow"));
    Append(steps, Press(1.3, "Return"));
    Append(steps, Press(1.4, "J"));
    const LevelRun screen = Run("--scene giris", steps, 1.6);
    ASSERT_EQ(screen.status, 0) << screen.log;
    EXPECT_EQ(screen.Text("Canvas/ControlsPanel/Status"), "Boom down: J.");
    EXPECT_EQ(Controls()["bindings"],
              (Json{{"drive", {{"keyboard", {"K"}}}}, {"boom_down", {{"keyboard", {"J"}}}}}));

    // The next start reads the file: K drives and J lowers the boom; the old keys do nothing.
    const LevelRun still = Level({});
    const LevelRun remapped = Level({"K", "J"});
    const LevelRun old = Level({"UpArrow", "W", "Alpha7", "E"});
    ASSERT_EQ(still.status, 0) << still.log;
    ASSERT_EQ(remapped.status, 0) << remapped.log;
    ASSERT_EQ(old.status, 0) << old.log;
    EXPECT_GT(Moved(remapped, still, kMachine), 2.0f);
    EXPECT_GT(Turned(remapped, still, kBoom), 20.0f);
    EXPECT_LT(Moved(old, still, kMachine), 0.05f);
    EXPECT_LT(Turned(old, still, kBoom), 0.5f);
    for (const LevelRun* run : {&still, &remapped, &old}) {
        EXPECT_TRUE(run->Active("Canvas/PauseMenu")) << "Escape pauses";
    }

    steps = {{{"at", 0.1}, {"click", "Canvas/MainPanel/Settings"}},
             {{"at", 0.2}, {"click", "Canvas/SettingsPanel/Bindings"}},
             {{"at", 0.3}, {"click", "Canvas/ControlsPanel/Defaults"}}};
    ASSERT_EQ(Run("--scene giris", steps, 0.5).status, 0);
    EXPECT_FALSE(std::filesystem::exists(dir / "data" / "controls.json"));
    const LevelRun shipped = Level({"UpArrow", "Alpha7", "E"});
    EXPECT_GT(Moved(shipped, still, kMachine), 2.0f);
    EXPECT_GT(Turned(shipped, still, kBoom), 20.0f);
}

TEST_F(KeyMapCliTest, AHostileControlsFileIsRefusedWithANoticeAndTheDefaultsPlay) {
    const LevelRun still = Level({});
    ASSERT_EQ(still.status, 0) << still.log;
    const struct {
        const char* what;
        std::string text;
    } files[] = {
        {"cut short", R"({"version": 1, "bindings": {"drive": )"},
        {"Escape taken from the pause", R"({"version": 1, "bindings": {"drive": {"keyboard":
            ["Escape"]}, "brake": {"keyboard": ["UpArrow"]}}})"},
        {"nested too deep",
         "{\"version\": 1, \"bindings\": " + std::string(400, '[') + std::string(400, ']') + "}"},
        {"from a later build", R"({"version": 7, "bindings": {"drive": {"keyboard": ["K"]}}})"},
    };
    for (const auto& file : files) {
        SCOPED_TRACE(file.what);
        dir.Write("data/controls.json", file.text);
        const LevelRun run = Level({"UpArrow"});
        ASSERT_EQ(run.status, 0) << run.log;
        EXPECT_NE(run.log.find("is refused, the default controls play"), std::string::npos);
        EXPECT_TRUE(run.Active("Canvas/SaveNotice/Panel"));
        EXPECT_EQ(run.Text("Canvas/SaveNotice/Panel/Text")
                      .rfind("Your controls could not be read, the defaults play: ", 0),
                  0u);
        EXPECT_GT(Moved(run, still, kMachine), 2.0f) << "the arrow drives";
        EXPECT_TRUE(run.Active("Canvas/PauseMenu")) << "Escape pauses";
        EXPECT_EQ(dir.Read("data/controls.json"), file.text) << "the file is left as it was";
    }
}

}  // namespace
}  // namespace gw::test
