// The play loop as a player meets it, through the real executable on the shipped scenes: the
// first start, the buttons of the finish, failure and pause panels, a level skipped through a
// rewarded ad, the clock running out and the fourth collision, a garage visit whose
// purchases drive in the next level, the coin shop's ad and a name saved on the statistics
// screen.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/json_values.h"
#include "platform/prefs/sqlite_prefs.h"
#include "shipped_world.h"
#include "support/test_world.h"

using ::testing::HasSubstr;
using Json = nlohmann::json;

namespace gw::test {
namespace {

// Every object of the dumped scenes by path, with the name of its scene.
class SceneDump {
  public:
    explicit SceneDump(const Json& dump) {
        for (const Json& object : dump["objects"]) objects_[object["path"]] = object;
    }
    bool Has(const std::string& path) const { return objects_.contains(path); }
    const Json& At(const std::string& path) const {
        auto found = objects_.find(path);
        if (found == objects_.end()) throw std::runtime_error("no object " + path + " in the dump");
        return found->second;
    }
    bool Active(const std::string& path) const { return At(path)["activeSelf"]; }
    bool Enabled(const std::string& path, const std::string& component) const {
        for (const Json& c : At(path)["components"]) {
            if (c["type"] == component) return c["enabled"];
        }
        throw std::runtime_error("no " + component + " on " + path + " in the dump");
    }
    std::string Text(const std::string& path) const { return At(path)["text"]; }
    // The entry of the object's first component of this type.
    const Json& Component(const std::string& path, const std::string& type) const {
        for (const Json& c : At(path)["components"]) {
            if (c["type"] == type) return c;
        }
        throw std::runtime_error("no " + type + " on " + path + " in the dump");
    }
    std::string Scene(const std::string& path) const { return At(path)["scene"]; }

  private:
    std::map<std::string, Json> objects_;
};

struct RunResult {
    int status = -1;
    std::string err;
    std::string log;
    Json prefs;
    Json ints;
    SceneDump scene{Json{{"objects", Json::array()}}};
};

class PlayLoopCliTest : public ::testing::Test {
  protected:
    // One headless run on this test's data folder, with the script given as JSON steps.
    // The menu's first start, then level 0 straight from the level scene.
    RunResult PlayFirstLevel(const std::string& args, const std::string& steps) {
        RunResult first = Play("--seconds 0.2");
        if (first.status != 0) return first;
        return Play("--scene insaat --level 0 " + args, steps);
    }
    RunResult Play(const std::string& args, const std::string& steps = "") {
        std::string command = std::string(GW_EXECUTABLE) + " --headless --data-dir " +
                              Path("data") + " --dump-prefs " + Path("prefs.json") +
                              " --dump-scene " + Path("scene.json") + " --log " + Path("log.txt") +
                              " " + args;
        if (!steps.empty()) {
            dir.Write("script.json", R"({"steps": [)" + steps + "]}");
            command += " --script " + Path("script.json");
        }
        command += " 2>" + Path("stderr.txt") + " >/dev/null";
        const int raw = std::system(command.c_str());
        RunResult run;
        run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        run.err = Read("stderr.txt");
        run.log = Read("log.txt");
        if (run.status == 0) {
            run.prefs = Json::parse(Read("prefs.json"));
            run.ints = run.prefs["ints"];
            run.scene = SceneDump(Json::parse(Read("scene.json")));
        }
        return run;
    }
    std::string Read(const std::string& name) const { return dir.Read(name); }
    std::string Path(const std::string& name) { return (dir.Path() / name).string(); }

    TempFolder dir;
};

// Script steps, each at a time in seconds from the start of the run.
std::string Click(double at, const std::string& object) {
    return R"({"at": )" + std::to_string(at) + R"(, "click": ")" + object + R"("})";
}
std::string Park(double at, int level) {
    return R"({"at": )" + std::to_string(at) + R"(, "teleport": "#Player", "to": "Levels/Level)" +
           std::to_string(level) + R"(/ParkingPlace/Spot"})";
}
std::string Teleport(double at, const std::string& to) {
    return R"({"at": )" + std::to_string(at) + R"(, "teleport": "#Player", "to": ")" + to + R"("})";
}
std::string Key(double at, const char* action, const char* key) {
    return R"({"at": )" + std::to_string(at) + R"(, ")" + action + R"(": ")" + key + R"("})";
}
std::string Steps(const std::vector<std::string>& steps) {
    std::string joined;
    for (const std::string& step : steps) joined += (joined.empty() ? "" : ", ") + step;
    return joined;
}

// A first start in the main menu, so the store holds the fresh install state; then level
// 0 from its start, parked at 0.5 s: its finish panel is up from about 5 s.
std::string FirstLevelParked() {
    return Park(0.5, 0);
}

Json FirstStartInts() {
    Json ints = {{"FirstRun", 3},     {"TruckLevelNum", 1}, {"TruckColor0", 0}, {"TruckColor1", 1},
                 {"AmbientSound", 3}, {"Truck0", 3},        {"Coins", 1400},    {"LevelXP", 1}};
    for (int v = 0; v <= 9; ++v) {
        for (const char* item : {"Ring0", "Exhaust0", "Guard0", "Horn0", "Roof0"}) {
            ints[std::to_string(v) + item] = 3;
        }
    }
    return ints;
}

TEST_F(PlayLoopCliTest, TheFirstStartLeavesExactlyTheFreshInstallState) {
    RunResult run = Play("--seconds 1");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.ints, FirstStartInts());
    EXPECT_EQ(run.prefs["floats"], Json::object());
    EXPECT_TRUE(run.scene.Active("Canvas/MainPanel"));
    EXPECT_FALSE(run.scene.Active("Canvas/LevelPanel/Grid/L0/Stars/S1"));
    EXPECT_FALSE(run.scene.Active("Canvas/LevelPanel/Grid/L1/Lock")) << "levels 0 and 1 open";
    EXPECT_TRUE(run.scene.Active("Canvas/LevelPanel/Grid/L2/Lock"));
    EXPECT_EQ(run.scene.Text("Canvas/LevelPanel/Grid/L5/Best"), "") << "no best time yet";

    // A second start finds the store set up and writes nothing.
    run = Play("--seconds 1");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.ints, FirstStartInts());
}

// The loading screen reads the next scene on a worker thread while frames run at full speed,
// so how many frames a load takes depends on the machine: these runs go on for many times
// longer than any load takes.
TEST_F(PlayLoopCliTest, PlayAndALevelButtonStartThatLevelBehindTheLoadingScreen) {
    RunResult run =
        Play("--seconds 40",
             Steps({Click(0.3, "Canvas/MainPanel/Play"), Click(0.6, "Canvas/LevelPanel/Grid/L1")}));
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.ints["TruckLevelID"], 1);
    EXPECT_EQ(run.scene.Scene("Levels"), "insaat");
    EXPECT_TRUE(run.scene.Active("Levels/Level1"));
    EXPECT_FALSE(run.scene.Active("Levels/Level0"));

    // A locked level only writes its log line.
    run =
        Play("--seconds 40",
             Steps({Click(0.3, "Canvas/MainPanel/Play"), Click(0.6, "Canvas/LevelPanel/Grid/L2")}));
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.ints["TruckLevelID"], 1);
    EXPECT_EQ(run.scene.Scene("Canvas/MainPanel"), "giris");
}

TEST_F(PlayLoopCliTest, ContinueOnTheFinishPanelPlaysTheNextLevel) {
    RunResult run = PlayFirstLevel(
        "--seconds 7", Steps({FirstLevelParked(), Click(5.5, "Canvas/FinishMenu/Continue")}));
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.ints["Star0"], 3);
    EXPECT_EQ(run.ints["Coins"], 1400 + 100) << "level 0's three-star award";
    EXPECT_EQ(run.ints["TruckLevelID"], 1);
    EXPECT_EQ(run.ints["TruckLevelNum"], 3) << "raised by the success and again by Continue";
    EXPECT_EQ(run.scene.Scene("Levels"), "insaat");
    EXPECT_TRUE(run.scene.Active("Levels/Level1"));
    EXPECT_FALSE(run.scene.Active("Levels/Level0"));
    EXPECT_FALSE(run.scene.Active("Canvas/FinishMenu"));
    EXPECT_THAT(run.log, HasSubstr("levelsuan3"));
}

TEST_F(PlayLoopCliTest, RetryOnTheFinishPanelReplaysTheSameLevelFromItsStart) {
    RunResult run = Play("--scene insaat --level 2 --seconds 7",
                         Steps({Park(0.5, 2), Click(5.5, "Canvas/FinishMenu/Retry")}));
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.ints["TruckLevelID"], 2);
    EXPECT_EQ(run.ints["TotalPassed"], 1);
    EXPECT_TRUE(run.scene.Active("Levels/Level2"));
    EXPECT_FALSE(run.scene.Active("Canvas/FinishMenu"));
    EXPECT_TRUE(run.scene.Active("Canvas/Controls"));
    const Json& start = run.scene.At("Levels/Level2/VehicleLoader")["position"];
    const Json& machine = run.scene.At("Backhoe")["position"];
    EXPECT_NEAR(machine[0].get<double>(), start[0].get<double>(), 0.1);
    EXPECT_NEAR(machine[2].get<double>(), start[2].get<double>(), 0.1);
}

TEST_F(PlayLoopCliTest, MenuOnTheFinishPanelGoesBackToTheMainMenuWithTheNextLevelOpen) {
    RunResult run = PlayFirstLevel(
        "--seconds 6.5", Steps({FirstLevelParked(), Click(5.5, "Canvas/FinishMenu/Menu")}));
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.scene.Scene("Canvas/MainPanel"), "giris");
    EXPECT_FALSE(run.scene.Has("Levels"));
    EXPECT_TRUE(run.scene.Active("Canvas/LevelPanel/Grid/L0/Stars/S3"));
    EXPECT_FALSE(run.scene.Active("Canvas/LevelPanel/Grid/L2/Lock"));
    EXPECT_TRUE(run.scene.Active("Canvas/LevelPanel/Grid/L3/Lock"));
}

TEST_F(PlayLoopCliTest, TheClockRunningOutFailsTheLevelAndLeavesTheControlsOn) {
    // Level 15 gives 50 s.
    RunResult run = Play("--scene insaat --level 15 --seconds 49");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_FALSE(run.scene.Active("Canvas/FailedMenu"));
    EXPECT_EQ(run.scene.Text("Canvas/Clock/Time"), "00:01");

    run = Play("--scene insaat --level 15 --seconds 52");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(run.scene.Active("Canvas/FailedMenu"));
    EXPECT_FALSE(run.scene.Active("Canvas/FinishMenu"));
    EXPECT_TRUE(run.scene.Active("Canvas/Controls"));
    EXPECT_EQ(run.scene.Text("Canvas/Clock/Time"), "00:00");
    EXPECT_EQ(run.ints["TotalFailed"], 1);
}

// Level 4 has four cones; the machine is put onto each in turn.
std::string HitCones(int count) {
    std::string steps;
    for (int i = 1; i <= count; ++i) {
        steps += (i > 1 ? ", " : "") +
                 Teleport(0.5 * i, "Levels/Level4/Obstacles/Cone" + std::to_string(i));
    }
    return steps;
}

TEST_F(PlayLoopCliTest, TheFourthCollisionFailsTheLevelAndTakesTheControlsAway) {
    RunResult run = Play("--scene insaat --level 4 --seconds 3", HitCones(4));
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(run.scene.Active("Canvas/FailedMenu"));
    EXPECT_FALSE(run.scene.Active("Canvas/Controls"));
    EXPECT_EQ(run.scene.Text("Canvas/Hits/Count"), "4");
    EXPECT_EQ(run.ints["TotalCollisions"], 4);
    EXPECT_EQ(run.ints["TotalFailed"], 1);
}

// The failure panel's SKIP: a rewarded ad whose reward plays the next level; without an ad
// to show the level stays as it is. The local ad network's ad stays up 2 s, then rewards.
TEST_F(PlayLoopCliTest, SkipOnTheFailurePanelPlaysTheNextLevelThroughARewardedAd) {
    for (const bool filled : {true, false}) {
        SCOPED_TRACE(filled ? "filled" : "no ad");
        RunResult run = Play(std::string("--ads-fill ") + (filled ? "1" : "0") +
                                 " --scene insaat --level 4 --seconds 7",
                             Steps({HitCones(4), Click(3.0, "Canvas/FailedMenu/Skip")}));
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.ints["TruckLevelID"], filled ? 5 : 4);
        EXPECT_EQ(run.scene.Active("Levels/Level5"), filled);
        EXPECT_EQ(run.scene.Active("Canvas/FailedMenu"), !filled);
        if (filled) {
            EXPECT_THAT(run.log, HasSubstr("levelsuan"));
        }
    }
}

// A success earns the next level for free: the finish panel offers NEXT, RETRY and MENU;
// skipping through an ad is the failure panel's.
TEST_F(PlayLoopCliTest, TheFinishPanelOffersNextRetryAndMenuAndOnlyTheFailurePanelSkips) {
    RunResult run = PlayFirstLevel("--seconds 6", FirstLevelParked());
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_TRUE(run.scene.Active("Canvas/FinishMenu"));
    for (const char* button : {"Continue", "Retry", "Menu"}) {
        EXPECT_TRUE(run.scene.Active(std::string("Canvas/FinishMenu/") + button)) << button;
    }
    EXPECT_FALSE(run.scene.Has("Canvas/FinishMenu/Skip"));
    EXPECT_TRUE(run.scene.Has("Canvas/FailedMenu/Skip"));
}

// Escape, then Resume, while an end panel is up: the panel stays and the controls it took
// away stay away.
TEST_F(PlayLoopCliTest, PauseAndResumeOverAnEndPanelBringNoControlsBack) {
    const std::string pauseAndResume =
        Steps({Key(5.5, "key_down", "Escape"), Key(5.6, "key_up", "Escape"),
               Click(6.0, "Canvas/PauseMenu/Resume")});
    RunResult run = PlayFirstLevel("--seconds 6.5", Steps({FirstLevelParked(), pauseAndResume}));
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(run.scene.Active("Canvas/FinishMenu"));
    EXPECT_FALSE(run.scene.Active("Canvas/PauseMenu"));
    EXPECT_FALSE(run.scene.Active("Canvas/Controls"));

    run = Play("--scene insaat --level 4 --seconds 6.5", Steps({HitCones(4), pauseAndResume}));
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(run.scene.Active("Canvas/FailedMenu"));
    EXPECT_FALSE(run.scene.Active("Canvas/PauseMenu"));
    EXPECT_FALSE(run.scene.Active("Canvas/Controls"));
}

// A level whose clock ran out is over: hits after it neither fail it again nor count.
TEST_F(PlayLoopCliTest, ALevelFailedByTheClockCountsNoLaterHits) {
    std::string hits;
    for (int cone = 1; cone <= 5; ++cone) {
        hits += (cone > 1 ? ", " : "") +
                Teleport(50.5 + 0.6 * cone, "Levels/Level15/Obstacles/Cone" + std::to_string(cone));
    }
    RunResult run = Play("--scene insaat --level 15 --seconds 54.5", hits);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(run.scene.Active("Canvas/FailedMenu"));
    EXPECT_EQ(run.ints["TotalFailed"], 1);
    EXPECT_FALSE(run.ints.contains("TotalCollisions"));
    EXPECT_EQ(run.scene.Text("Canvas/Hits/Count"), "0");
}

// Each control layout shows exactly its own steering control.
TEST_F(PlayLoopCliTest, EachControlLayoutShowsItsOwnSteeringControl) {
    for (const ControlLayoutCase& c : kControlLayouts) {
        SCOPED_TRACE("ControlType " + std::to_string(c.controlType));
        std::filesystem::create_directories(dir.Path() / "data");
        SqlitePrefs(dir.Path() / "data" / "prefs.db").SetInt("ControlType", c.controlType);
        RunResult run = Play("--scene insaat --level 0 --seconds 1");
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.scene.Active("Canvas/Controls/SteeringWheel"), c.wheel);
        EXPECT_EQ(run.scene.Active("Canvas/Controls/Arrows"), c.arrows);
        EXPECT_TRUE(run.scene.Active("Canvas/Controls/Throttle"));
    }
}

// The C key and the Camera button go round the level's two cameras that follow the machine
// and the cab camera of the machine the level made.
TEST_F(PlayLoopCliTest, TheCameraKeyAndTheCameraButtonGoRoundTheCameras) {
    RunResult run = Play("--scene insaat --level 0 --seconds 2.5",
                         Steps({Key(2.0, "key_down", "C"), Key(2.1, "key_up", "C")}));
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_FALSE(run.scene.Enabled("Cameras/Follow", "Camera"));
    EXPECT_TRUE(run.scene.Enabled("Cameras/Top", "Camera"));

    run = Play("--scene insaat --level 0 --seconds 2.5",
               Steps({Key(2.0, "key_down", "C"), Key(2.1, "key_up", "C"),
                      Click(2.2, "Canvas/Controls/Camera")}));
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_FALSE(run.scene.Enabled("Cameras/Top", "Camera"));
    EXPECT_TRUE(run.scene.Enabled("Backhoe/Cameras/Cabin", "Camera"));
}

TEST_F(PlayLoopCliTest, AfterThreeCollisionsParkingStillFinishesButEarnsNoStar) {
    RunResult run =
        Play("--scene insaat --level 4 --seconds 7.5", Steps({HitCones(3), Park(2.0, 4)}));
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(run.scene.Active("Canvas/FinishMenu"));
    EXPECT_EQ(run.scene.Text("Canvas/FinishMenu/Award/Value"), "0");
    for (const char* stars : {"Star1", "Star2", "Star3"}) {
        EXPECT_FALSE(run.scene.Active(std::string("Canvas/FinishMenu/Stars/") + stars));
    }
    EXPECT_FALSE(run.ints.contains("Star4"));
    EXPECT_EQ(run.ints["TotalPassed"], 1);
}

TEST_F(PlayLoopCliTest, EscapeDuringTheFadeDoesNothing) {
    RunResult run = Play("--scene insaat --level 3 --seconds 1.2",
                         Steps({Key(0.5, "key_down", "Escape"), Key(0.6, "key_up", "Escape")}));
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(run.scene.Active("Canvas/Fade"));
    EXPECT_FALSE(run.scene.Active("Canvas/PauseMenu"));
}

TEST_F(PlayLoopCliTest, EscapeAfterTheFadePausesTheClockAndResumeGoesOn) {
    const std::string pause = Steps({Key(2.5, "key_down", "Escape"), Key(2.6, "key_up", "Escape")});
    // Level 3's clock starts at 01:59; 2.5 s run before the pause.
    RunResult run = Play("--scene insaat --level 3 --seconds 5", pause);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(run.scene.Active("Canvas/PauseMenu"));
    EXPECT_FALSE(run.scene.Active("Canvas/Fade"));
    EXPECT_EQ(run.scene.Text("Canvas/Clock/Time"), "01:56");

    // The Resume button, its key and the Escape key that paused all resume.
    for (const std::string& resume :
         {Click(5.0, "Canvas/PauseMenu/Resume"),
          Steps({Key(5.0, "key_down", "Return"), Key(5.1, "key_up", "Return")}),
          Steps({Key(5.0, "key_down", "Escape"), Key(5.1, "key_up", "Escape")})}) {
        SCOPED_TRACE(resume);
        run = Play("--scene insaat --level 3 --seconds 6", Steps({pause, resume}));
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_FALSE(run.scene.Active("Canvas/PauseMenu"));
        EXPECT_TRUE(run.scene.Active("Canvas/Controls"));
        EXPECT_EQ(run.scene.Text("Canvas/Clock/Time"), "01:55");
    }
}

TEST_F(PlayLoopCliTest, RetryFromThePauseMenuRestartsTheLevelRunning) {
    RunResult run = Play("--scene insaat --level 3 --seconds 5",
                         Steps({Key(2.5, "key_down", "Escape"), Key(2.6, "key_up", "Escape"),
                                Click(3.0, "Canvas/PauseMenu/Retry")}));
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_FALSE(run.scene.Active("Canvas/PauseMenu"));
    EXPECT_EQ(run.ints["TruckLevelID"], 3);
    // Reloaded at 3 s, the clock has run the last 2 s again from 01:59.
    EXPECT_EQ(run.scene.Text("Canvas/Clock/Time"), "01:57");
}

// The garage's button loads the menu behind the loading screen (see above).
TEST_F(PlayLoopCliTest, ExitFromThePauseMenuGoesToTheGarageAndItsButtonBackToTheMenu) {
    const std::string toGarage =
        Steps({Key(2.5, "key_down", "Escape"), Key(2.6, "key_up", "Escape"),
               Click(3.0, "Canvas/PauseMenu/Exit")});
    RunResult run = Play("--scene insaat --level 3 --seconds 4", toGarage);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.scene.Scene("Canvas/Controls/MainMenu/Menu"), "Garage");

    run = Play("--scene insaat --level 3 --seconds 40",
               Steps({toGarage, Click(4.5, "Canvas/Controls/MainMenu/Menu")}));
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.scene.Scene("Canvas/MainPanel"), "giris");
}

std::string TouchStep(double at, const char* phase, int x, int y) {
    return R"({"at": )" + std::to_string(at) + R"(, "touch": 0, "phase": ")" + phase +
           R"(", "position": [)" + std::to_string(x) + ", " + std::to_string(y) + "]}";
}

// A finger dragged from (x, y) down the screen in three moves and lifted, with the wheel
// turned towards the player while it is down.
std::string DragDownAndZoomOut(int x, int y) {
    return Steps({TouchStep(1.0, "began", x, y), TouchStep(1.1, "moved", x + 60, y - 100),
                  TouchStep(1.2, "moved", x + 120, y - 300),
                  TouchStep(1.3, "moved", x + 180, y - 400), R"({"at": 1.4, "scroll": -1})",
                  TouchStep(1.5, "ended", x + 180, y - 400)});
}

TEST_F(PlayLoopCliTest, DraggingOverTheViewOrbitsTheCameraInsideItsWindows) {
    RunResult run = Play("--scene insaat --level 0 --seconds 2", DragDownAndZoomOut(640, 400));
    ASSERT_EQ(run.status, 0) << run.err;
    const Json& orbit = run.scene.At("Camera-4-Orbit");
    // Pitch from 30 by 16, 32 and 16 degrees stops at 80; yaw from -15 by three times 18.
    EXPECT_NEAR(orbit["rotation"][0].get<double>(), 80, 1e-3);
    EXPECT_NEAR(orbit["rotation"][1].get<double>(), 39, 1e-3);
    // The wheel's pull to zero stops at the nearest distance, 5, above the machine's middle.
    glm::vec3 machine = ReadVec3(run.scene.At("Backhoe")["position"]) + glm::vec3(0, 1.4f, 0);
    EXPECT_NEAR(glm::distance(ReadVec3(orbit["position"]), machine), 5, 1e-3);
}

TEST_F(PlayLoopCliTest, ADragThatStartsOnAControlLeavesTheOrbitCameraAlone) {
    RunResult run = Play("--scene insaat --level 0 --seconds 2", DragDownAndZoomOut(1170, 150));
    ASSERT_EQ(run.status, 0) << run.err;
    const Json& orbit = run.scene.At("Camera-4-Orbit");
    // Still as it started: behind the machine, 15 degrees off its back, at the scene's pitch
    // and distance.
    EXPECT_NEAR(orbit["rotation"][0].get<double>(), 30, 1e-3);
    EXPECT_NEAR(orbit["rotation"][1].get<double>(), 345, 1e-3);
    glm::vec3 machine = ReadVec3(run.scene.At("Backhoe")["position"]) + glm::vec3(0, 1.4f, 0);
    EXPECT_NEAR(glm::distance(ReadVec3(orbit["position"]), machine), 11, 1e-3);
}

// Buys machine 1, its twin exhaust, the triple horn, blue paint and an engine level in the
// garage, then drives level 0 with all of it and sounds the horn.
TEST_F(PlayLoopCliTest, WhatTheGarageSellsDrivesInTheNextLevel) {
    const std::string garage = "Canvas/Customize/Rows/";
    RunResult run = Play(
        "--scene Garage --seconds 7",
        Steps(
            {R"({"at": 0.2, "call": "Wallet", "component": "T_Money", "op": "SetMoney", "arg": 20000})",
             Click(0.3, "Canvas/Controls/Arrows/Next"), Click(0.4, "Canvas/Buy"),
             Click(0.5, "Canvas/Controls/MainMenu/Owned/Customize"),
             Click(0.6, garage + "Exhaust/Item2"), Click(0.7, "Canvas/ShopWindow/Dialog/Ok"),
             Click(0.8, garage + "Horn/Item2"), Click(0.9, "Canvas/ShopWindow/Dialog/Ok"),
             Click(1.0, garage + "Colour/Swatch4"), Click(1.1, "Canvas/Customize/Footer/Back"),
             Click(1.2, "Canvas/Controls/MainMenu/Owned/Upgrade"),
             Click(1.3, "Canvas/Upgrade/Rows/Engine/Buy"), Click(1.4, "Canvas/Upgrade/Footer/Back"),
             Click(1.5, "Canvas/Controls/MainMenu/Owned/Play"), Key(6.5, "key_down", "H")}));
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.ints["TruckID"], 1);
    EXPECT_EQ(run.ints["Coins"], 1400 + 20000 - 6000 - 160 - 120 - 40);
    ASSERT_EQ(run.scene.Scene("Rover"), "insaat");
    EXPECT_EQ(run.scene.At("Rover")["tag"], "Player");
    EXPECT_FALSE(run.scene.Has("Backhoe")) << "only the chosen machine is made";
    EXPECT_TRUE(run.scene.Active("Rover/Accessories/Exhausts/Exhaust2"));
    EXPECT_FALSE(run.scene.Active("Rover/Accessories/Exhausts/Exhaust0"));
    EXPECT_TRUE(run.scene.Active("Rover/Accessories/Horns/Horn2"));
    const Json& body = run.scene.Component("Rover/Model/Deck", "MeshRenderer")["details"];
    EXPECT_EQ(body["material"], "machine_body");
    const std::vector<float> blue{0x1F / 255.0f, 0x5F / 255.0f, 0xBF / 255.0f};
    for (int channel = 0; channel < 3; ++channel) {
        EXPECT_NEAR(body["color"][channel].get<float>(), blue[channel], 0.01f) << channel;
    }
    const Json& drive = run.scene.Component("Rover", "VehicleController")["fields"];
    EXPECT_EQ(drive["enginePower"], 12500) << "machine 1's engine table at level 1";
    EXPECT_EQ(run.scene.Component("GameControl", "AudioSource")["fields"]["clip"], "clip:horn2");
}

// A player who owns machine 1 looks at machine 2, not bought, and leaves the garage: machine 1
// drives the next level with its own engine level and horn, and nothing of machine 2's.
TEST_F(PlayLoopCliTest, AMachineOnlyLookedAtInTheGarageLeavesTheOwnedOneDriving) {
    ASSERT_EQ(Play("--seconds 0.2").status, 0);
    {
        SqlitePrefs store(dir.Path() / "data" / "prefs.db");
        for (const auto& [key, value] : std::vector<std::pair<const char*, int>>{
                 {"Truck1", 3}, {"Engine1", 2}, {"1HornID", 2}, {"Engine2", 3}, {"2HornID", 3}}) {
            store.SetInt(key, value);
        }
    }
    RunResult run = Play(
        "--scene Garage --seconds 1",
        Steps({Click(0.3, "Canvas/Controls/Arrows/Next"), Click(0.4, "Canvas/Controls/Arrows/Next"),
               Click(0.6, "Canvas/Controls/MainMenu/Menu")}));
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.ints["TruckID"], 2) << "the garage opens again on the machine looked at";
    ASSERT_EQ(run.scene.Scene("Canvas/MainPanel"), "giris");

    run = Play("--scene insaat --level 0 --seconds 2.5", Steps({Key(2.0, "key_down", "H")}));
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_TRUE(run.scene.Has("Rover")) << "machine 1 drives";
    EXPECT_EQ(run.scene.At("Rover")["tag"], "Player");
    EXPECT_FALSE(run.scene.Has("Backhoe"));
    EXPECT_EQ(run.scene.Component("Rover", "VehicleController")["fields"]["enginePower"], 13000)
        << "machine 1's engine table at its level 2";
    EXPECT_EQ(run.scene.Component("GameControl", "AudioSource")["fields"]["clip"], "clip:horn2");
}

// The coin shop: a rewarded ad adds 500 coins, also when the reward comes after the way back
// to the garage was taken.
TEST_F(PlayLoopCliTest, TheCoinShopsAdPaysAndItsButtonGoesBackToTheGarage) {
    ASSERT_EQ(Play("--seconds 0.2").status, 0);
    for (double back : {1.5, 6.0}) {
        RunResult run = Play("--scene Shop --seconds 7",
                             Steps({Click(1.0, "Canvas/Offer/Watch"), Click(back, "Canvas/Back")}));
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.scene.Scene("Canvas/Controls/MainMenu/Menu"), "Garage") << back;
        EXPECT_EQ(run.ints["Coins"], back < 2 ? 1900 : 2400) << back;
    }
}

// WATCH pressed again, or Return, while the coin shop's ad is on screen (from 1 s to 3 s)
// changes nothing: the ad's 500 coins still come.
TEST_F(PlayLoopCliTest, ASecondPressWhileTheCoinShopsAdShowsKeepsItsReward) {
    for (const std::string& again :
         {Click(2.0, "Canvas/Offer/Watch"), Key(2.0, "key_down", "Return")}) {
        SCOPED_TRACE(again);
        std::filesystem::remove_all(dir.Path() / "data");
        ASSERT_EQ(Play("--seconds 0.2").status, 0);
        RunResult run =
            Play("--scene Shop --seconds 4", Steps({Click(1.0, "Canvas/Offer/Watch"), again}));
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.ints["Coins"], 1900);
        EXPECT_EQ(run.scene.Text("Canvas/Offer/Status"), "+500 coins added!");
    }
}

// The statistics screen saves a typed name at once over a store whose name length is the
// largest number there is (a damaged save).
TEST_F(PlayLoopCliTest, ANameIsSavedOverAStoredNameLengthOfAnySize) {
    std::filesystem::create_directories(dir.Path() / "data");
    SqlitePrefs(dir.Path() / "data" / "prefs.db").SetInt("ProfileNameLength", INT_MAX);
    std::vector<std::string> steps;
    double at = 0.2;
    auto press = [&](const char* key) {
        steps.push_back(Key(at, "key_down", key));
        steps.push_back(Key(at + 0.05, "key_up", key));
        at += 0.1;
    };
    press("T");  // the statistics screen
    press("N");  // EDIT NAME
    steps.push_back(Key(at, "key_down", "LeftShift"));
    press("B");
    steps.push_back(Key(at, "key_up", "LeftShift"));
    for (const char* key : {"O", "Alpha7", "Return"}) press(key);
    RunResult run = Play("--seconds " + std::to_string(at + 0.2), Steps(steps));
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.ints["ProfileNameLength"], 3);
    EXPECT_EQ(run.ints["ProfileName0"], 'B');
    EXPECT_EQ(run.ints["ProfileName1"], 'o');
    EXPECT_EQ(run.ints["ProfileName2"], '7');
    EXPECT_EQ(run.scene.Text("Canvas/StatsPanel/Dialog/Profile/Name"), "Bo7");
}

// With --dev, E in the garage adds a million coins to the one balance: an upgrade bought
// next pays from it, and the store and the wallet's label agree.
TEST_F(PlayLoopCliTest, TheDeveloperCoinsAndAnUpgradeBoughtAfterThemAddUp) {
    ASSERT_EQ(Play("--seconds 0.2").status, 0);
    RunResult run = Play("--dev --scene Garage --seconds 1",
                         Steps({Key(0.2, "key_down", "E"), Key(0.25, "key_up", "E"),
                                Click(0.4, "Canvas/Controls/MainMenu/Owned/Upgrade"),
                                Click(0.5, "Canvas/Upgrade/Rows/Engine/Buy")}));
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.ints["Engine0"], 1);
    EXPECT_EQ(run.ints["Coins"], 1400 + 1000000 - 40);
    EXPECT_EQ(run.scene.Text("Canvas/Wallet/Amount"), "1,001,360 $");
}

// Keys in the garage through the executable: Return on a locked part opens the unlock
// dialog and buys nothing; Escape in CUSTOMISE goes back to the garage view, not the menu.
TEST_F(PlayLoopCliTest, AGarageKeyPressActsOnceOnTheScreenItWasMadeOn) {
    ASSERT_EQ(Play("--seconds 0.2").status, 0);
    auto presses = [](const std::vector<const char*>& keys) {
        std::vector<std::string> steps;
        double at = 0.3;
        for (const char* key : keys) {
            steps.push_back(Key(at, "key_down", key));
            steps.push_back(Key(at + 0.04, "key_up", key));
            at += 0.1;
        }
        return Steps(steps);
    };
    RunResult unlock = Play("--scene Garage --seconds 1", presses({"C", "RightArrow", "Return"}));
    ASSERT_EQ(unlock.status, 0) << unlock.err;
    EXPECT_TRUE(unlock.scene.Active("Canvas/ShopWindow"));
    EXPECT_EQ(unlock.ints["Coins"], 1400);
    EXPECT_FALSE(unlock.ints.contains("0Exhaust1"));

    RunResult back = Play("--scene Garage --seconds 1", presses({"C", "Escape"}));
    ASSERT_EQ(back.status, 0) << back.err;
    EXPECT_EQ(back.scene.Scene("Canvas/Customize"), "Garage");
    EXPECT_FALSE(back.scene.Active("Canvas/Customize"));
    EXPECT_TRUE(back.scene.Active("Canvas/Controls/MainMenu"));
}

// GOT IT on the main menu's "New here?" tip keeps it away on the next visit of the menu and
// in the next run.
TEST_F(PlayLoopCliTest, TheNewHereTipStaysAwayOnceGotIt) {
    RunResult first = Play("--seconds 0.2");
    ASSERT_EQ(first.status, 0) << first.err;
    EXPECT_TRUE(first.scene.Active("Canvas/Tip"));
    RunResult revisit = Play(
        "--seconds 1", Steps({Click(0.2, "Canvas/Tip/Ok"), Click(0.3, "Canvas/MainPanel/Garage"),
                              Click(0.6, "Canvas/Controls/MainMenu/Menu")}));
    ASSERT_EQ(revisit.status, 0) << revisit.err;
    EXPECT_EQ(revisit.scene.Scene("Canvas/Tip"), "giris");
    EXPECT_FALSE(revisit.scene.Active("Canvas/Tip"));
    EXPECT_EQ(revisit.ints["MenuTipDismissed"], 3);
    RunResult later = Play("--seconds 0.2");
    ASSERT_EQ(later.status, 0) << later.err;
    EXPECT_FALSE(later.scene.Active("Canvas/Tip"));
}

}  // namespace
}  // namespace gw::test
