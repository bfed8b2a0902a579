// Replays through the real executable: a level played with a script and --record plays back
// headless with --replay to the same final scene and saved state; a win better than the best
// replay kept replaces it, no other does; a replay file from outside is checked before
// anything of it plays.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "levelplay/saved_game.h"
#include "platform/prefs/sqlite_prefs.h"
#include "support/temp_folder.h"

namespace gw::test {
namespace {

using Json = nlohmann::json;

class ReplayCliTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The menu's first start makes the fresh install; the level then runs straight from
        // the level scene, as the newest one open.
        ASSERT_EQ(Run("record", "--seconds 0.2"), 0);
        std::filesystem::copy(dir / "record", dir / "replay",
                              std::filesystem::copy_options::recursive);
    }

    // A headless run on one of the two data folders; its dumps and log beside it.
    int Run(const std::string& data, const std::string& args) {
        const std::string command =
            std::string(GW_EXECUTABLE) + " --headless --data-dir " + Path(data) + " --dump-prefs " +
            Path(data + ".prefs.json") + " --dump-scene " + Path(data + ".scene.json") + " --log " +
            Path(data + ".log") + " " + args + " >" + Path(data + ".out") + " 2>&1";
        const int raw = std::system(command.c_str());
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    }
    int Record(int level, double seconds, const std::string& script) {
        return Run("record", "--scene insaat --level " + std::to_string(level) + " --seconds " +
                                 std::to_string(seconds) + " --script " + script + " --record " +
                                 Path("run.replay.json"));
    }
    int Replay(const std::string& file) { return Run("replay", "--replay " + file); }

    Json Dump(const std::string& name) const { return Json::parse(dir.Read(name)); }
    std::string Path(const std::string& name) const { return (dir / name).string(); }
    std::string Script(const std::string& steps) {
        dir.Write("script.json", R"({"steps": [)" + steps + "]}");
        return Path("script.json");
    }
    // The recording and its replay ended alike: the same objects where they were, with the
    // same fields and texts, and the same saved state.
    void ExpectSameEnd() {
        EXPECT_EQ(Dump("record.scene.json"), Dump("replay.scene.json"));
        EXPECT_EQ(Dump("record.prefs.json"), Dump("replay.prefs.json"));
    }

    TempFolder dir;
};

// Driven by keys round the yard (throttle, steering, the hand brake), then set on the parking
// place: the clock of level 3 runs, the win keeps coins, stars and the best time left.
std::string ParkingScript() {
    return R"({"at": 0.5, "key_down": "UpArrow"}, {"at": 1.0, "key_down": "RightArrow"},
              {"at": 2.0, "key_up": "RightArrow"}, {"at": 2.5, "key_up": "UpArrow"},
              {"at": 2.6, "key_down": "Space"}, {"at": 3.0, "key_up": "Space"},
              {"at": 3.5, "teleport": "#Player", "to": "Levels/Level3/ParkingPlace/Spot"})";
}

TEST_F(ReplayCliTest, AParkingLevelRecordedPlaysBackToTheSameEnd) {
    ASSERT_EQ(Record(3, 10, Script(ParkingScript())), 0) << dir.Read("record.out");
    const Json prefs = Dump("record.prefs.json");
    ASSERT_EQ(prefs["ints"][LevelKey(keys::kStar, 3)], 3) << "the script no longer wins";
    // The replay runs on a folder that never played the level: the header's state plays.
    ASSERT_EQ(Replay(Path("run.replay.json")), 0) << dir.Read("replay.out");
    ExpectSameEnd();
    const Json header = Dump("run.replay.json")["replay"];
    EXPECT_EQ(header["level"], 3);
    EXPECT_EQ(header["result"]["success"], true);
    EXPECT_EQ(header["result"]["stars"], 3);
    EXPECT_GT(header["result"]["timeLeft"].get<double>(), 100);
    EXPECT_EQ(header["machine"]["truck"], 0);
}

// A player who drives with other keys still watches a replay as it was played: its steps
// are the keys the game read, so the player's own map stays out of it while it plays.
TEST_F(ReplayCliTest, AReplayPlaysTheSameWhateverKeysThePlayerHasChosen) {
    ASSERT_EQ(Record(3, 10, Script(ParkingScript())), 0) << dir.Read("record.out");
    dir.Write("replay/controls.json",
              R"({"version": 1, "bindings": {"drive": {"keyboard": ["K"]},
                  "steer_right": {"keyboard": ["J"]}, "hand_brake": {"keyboard": ["N"]}}})");
    ASSERT_EQ(Replay(Path("run.replay.json")), 0) << dir.Read("replay.out");
    ExpectSameEnd();
}

TEST_F(ReplayCliTest, ARecordingThatCannotBeWrittenIsAFileNotWritten) {
    for (const std::string& file : {Path("no/such/folder/run.json"), Path("record")}) {
        SCOPED_TRACE(file);
        EXPECT_EQ(Run("record", "--scene insaat --level 3 --frames 5 --record " + file), 1);
        EXPECT_NE(dir.Read("record.log").find("cannot write the replay"), std::string::npos);
    }
    EXPECT_FALSE(std::filesystem::exists(dir / "no"));
}

TEST_F(ReplayCliTest, ACargoLevelWorkedWithTheArmsPlaysBackToTheSameEnd) {
    const std::string script = std::string(GW_SOURCE_DIR) + "/tests/scenario/levels/level24.json";
    ASSERT_EQ(Record(24, 14, script), 0) << dir.Read("record.out");
    ASSERT_EQ(Dump("record.prefs.json")["ints"][LevelKey(keys::kStar, 24)], 3);
    ASSERT_EQ(Replay(Path("run.replay.json")), 0) << dir.Read("replay.out");
    ExpectSameEnd();
    // The loader arm's keys are in it, as the game received them.
    const std::string steps = Dump("run.replay.json")["steps"].dump();
    EXPECT_NE(steps.find(R"({"frame":50,"key_down":"Alpha1"})"), std::string::npos) << steps;
}

TEST_F(ReplayCliTest, AReplayMadeInTheWindowPlaysHeadlessToTheSameFinish) {
    // Drawn offscreen, small: the window's run with its mirrors and pictures, at its frame time.
    const std::string command =
        "SDL_VIDEODRIVER=offscreen " + std::string(GW_EXECUTABLE) + " --size 320x180 --data-dir " +
        Path("record") + " --dump-prefs " + Path("record.prefs.json") +
        " --scene insaat --level 3 --seconds 10 --script " + Script(ParkingScript()) +
        " --record " + Path("run.replay.json") + " >" + Path("record.out") + " 2>&1";
    const int raw = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << dir.Read("record.out");
    ASSERT_EQ(Replay(Path("run.replay.json")), 0) << dir.Read("replay.out");
    const Json recorded = Dump("record.prefs.json");
    EXPECT_EQ(recorded["ints"][LevelKey(keys::kStar, 3)], 3);
    EXPECT_EQ(recorded, Dump("replay.prefs.json"));  // stars, coins and the best time left
}

TEST_F(ReplayCliTest, ARecordedReplayLeavesThePlayersStoreAsItWas) {
    ASSERT_EQ(Record(3, 10, Script(ParkingScript())), 0);
    // The player has moved on: another machine, other coins. The replay plays the header's.
    {
        SqlitePrefs store(dir / "replay" / "prefs.db");
        store.SetInt(keys::kCoins, 12345);
        store.SetInt("TruckID", 2);
        store.Save();
    }
    ASSERT_EQ(Replay(Path("run.replay.json")), 0) << dir.Read("replay.out");
    ExpectSameEnd();
    SqlitePrefs store(dir / "replay" / "prefs.db");
    EXPECT_EQ(store.GetInt(keys::kCoins), 12345);
    EXPECT_EQ(store.GetInt("TruckID"), 2);
    EXPECT_EQ(store.GetInt(LevelKey(keys::kStar, 3)), 0);
    EXPECT_FALSE(std::filesystem::exists(dir / "replay" / "replays"));
}

TEST_F(ReplayCliTest, TheBestReplayIsKeptAcrossRunsAndReplacedOnlyByABetterOne) {
    const std::string script = Script(ParkingScript());
    const std::filesystem::path best = dir / "record" / "replays" / "level3.json";
    ASSERT_EQ(Record(3, 10, script), 0);
    ASSERT_TRUE(std::filesystem::exists(best));
    Json kept = Json::parse(std::ifstream(best));
    EXPECT_EQ(kept["replay"]["result"]["stars"], 3);

    // The best replay plays to the finish it recorded: the same stars, coins and best time.
    ASSERT_EQ(Replay(best.string()), 0) << dir.Read("replay.out");
    const Json recorded = Dump("record.prefs.json");
    const Json replayed = Dump("replay.prefs.json");
    for (const std::string& key : {std::string(keys::kCoins), LevelKey(keys::kStar, 3)}) {
        EXPECT_EQ(recorded["ints"][key], replayed["ints"][key]) << key;
    }
    for (const std::string& key :
         {LevelKey(keys::kBestMinutes, 3), LevelKey(keys::kBestSeconds, 3)}) {
        EXPECT_EQ(recorded["floats"][key], replayed["floats"][key]) << key;
    }
    EXPECT_TRUE(Dump("replay.scene.json").dump().find("FinishMenu") != std::string::npos);

    struct Case {
        const char* what;
        Json bestResult;
        bool replaced;
    };
    const Case cases[] = {
        {"the same stars and more time left", {{"stars", 3}, {"timeLeft", 1000.0}}, false},
        {"the same stars and the same time", {{"stars", 3}, {"timeLeft", -1.0}}, false},
        {"fewer stars", {{"stars", 1}, {"timeLeft", 1000.0}}, true},
        {"the same stars and less time left", {{"stars", 3}, {"timeLeft", 1.0}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Json marked = kept;
        marked["replay"]["result"] = c.bestResult;
        if (c.bestResult["timeLeft"] == -1.0) {
            marked["replay"]["result"]["timeLeft"] = kept["replay"]["result"]["timeLeft"];
        }
        marked["replay"]["result"]["mark"] = "kept before";
        std::ofstream(best) << marked.dump();
        ASSERT_EQ(Record(3, 10, script), 0);
        const Json now = Json::parse(std::ifstream(best));
        EXPECT_EQ(!now["replay"]["result"].contains("mark"), c.replaced);
    }
}

TEST_F(ReplayCliTest, WatchBestOnTheLevelSelectionPlaysTheBestReplayAndGivesTheMenuBack) {
    ASSERT_EQ(Record(3, 10, Script(ParkingScript())), 0);
    const std::filesystem::path best = dir / "record" / "replays" / "level3.json";
    const std::string kept = dir.Read("record/replays/level3.json");
    SqlitePrefs(dir / "record" / "prefs.db").SetInt(keys::kCoins, 777);
    // The level selection (Return), then W for WATCH BEST of the level last played.
    const std::string watch = Script(R"({"at": 0.5, "key_down": "Return"},
        {"at": 0.6, "key_up": "Return"}, {"at": 1.0, "key_down": "W"}, {"at": 1.1, "key_up": "W"})");
    const int frames = 60 + Dump("run.replay.json")["replay"]["frames"].get<int>() + 20;
    ASSERT_EQ(Run("record", "--script " + watch + " --frames " + std::to_string(frames)), 0)
        << dir.Read("record.out");
    const std::string log = dir.Read("record.log");
    EXPECT_NE(log.find("replay " + best.string() + ": level 3"), std::string::npos) << log;
    EXPECT_NE(log.find("scene \"insaat\" loaded"), std::string::npos);
    // The menu is back, the replay's win gave nothing, and the best replay stays as it was.
    EXPECT_GT(log.rfind("scene \"giris\" loaded"), log.find("scene \"insaat\" loaded"));
    EXPECT_EQ(Dump("record.prefs.json")["ints"][keys::kCoins], 777);
    EXPECT_EQ(dir.Read("record/replays/level3.json"), kept);
}

TEST_F(ReplayCliTest, WatchBestFollowsTheRingOverTheLevelButtons) {
    ASSERT_EQ(Record(3, 10, Script(ParkingScript())), 0);
    // Level 2 (its button L1) has a best replay; level 1 (L0), in the ring first, has none.
    std::filesystem::copy_file(dir / "record" / "replays" / "level3.json",
                               dir / "record" / "replays" / "level1.json");
    for (const int rights : {1, 2}) {
        SCOPED_TRACE(rights);
        std::string steps = R"({"at": 0.5, "key_down": "Return"}, {"at": 0.6, "key_up": "Return"})";
        for (int i = 0; i < rights; ++i) {
            steps += R"(, {"at": )" + std::to_string(1.0 + 0.2 * i) +
                     R"(, "key_down": "RightArrow"}, {"at": )" + std::to_string(1.1 + 0.2 * i) +
                     R"(, "key_up": "RightArrow"})";
        }
        steps += R"(, {"at": 2, "key_down": "W"}, {"at": 2.1, "key_up": "W"})";
        ASSERT_EQ(Run("record", "--script " + Script(steps) + " --frames 150"), 0);
        const bool played =
            dir.Read("record.log").find("level1.json: level 3") != std::string::npos;
        EXPECT_EQ(played, rights == 2) << dir.Read("record.log");
    }
}

TEST_F(ReplayCliTest, AReplayOfAnotherBuildOrAChangedLevelSaysSoAndPlaysWhatItCan) {
    ASSERT_EQ(Record(3, 10, Script(ParkingScript())), 0);
    Json replay = Dump("run.replay.json");
    replay["replay"]["build"] = "0.0-elsewhere";
    replay["replay"]["sceneHash"] = "0000000000000000";
    // A step this build has no operation for is left out; the rest plays.
    replay["steps"].push_back(
        {{"frame", 1}, {"call", "Canvas"}, {"component", "Success"}, {"op", "NoSuchOp"}});
    replay["steps"].push_back({{"frame", 2}, {"click", "Canvas/NoSuchButton"}});
    dir.Write("other.json", replay.dump());
    ASSERT_EQ(Replay(Path("other.json")), 0) << dir.Read("replay.out");
    const std::string said = dir.Read("replay.out");
    EXPECT_NE(said.find("recorded by build 0.0-elsewhere"), std::string::npos) << said;
    EXPECT_NE(said.find("the level has changed since it was recorded"), std::string::npos);
    EXPECT_NE(said.find("left out"), std::string::npos);
    EXPECT_NE(dir.Read("replay.log").find("no object \"Canvas/NoSuchButton\""), std::string::npos);
    ExpectSameEnd();
}

// A replay file is outside input: each of these is refused with one clear line, status 2,
// and nothing of it plays or is written.
TEST_F(ReplayCliTest, HostileReplayFilesAreRefusedWithAClearMessage) {
    ASSERT_EQ(Record(3, 4, Script(ParkingScript())), 0);
    const Json good = Dump("run.replay.json");
    auto with = [&](const char* key, Json value) {
        Json j = good;
        j["replay"][key] = std::move(value);
        return j.dump();
    };
    auto withStep = [&](Json step) {
        Json j = good;
        j["steps"].push_back(std::move(step));
        return j.dump();
    };
    Json manyKeys = good;
    for (int i = 0; i <= 100'000; ++i)
        manyKeys["replay"]["store"]["ints"]["k" + std::to_string(i)] = 1;
    std::string deep;
    for (int i = 0; i < 300; ++i) deep += "[";
    for (int i = 0; i < 300; ++i) deep += "]";
    struct Case {
        const char* what;
        std::string text;
        const char* said;
    };
    const Case cases[] = {
        {"not JSON", "{\"replay\": ", "cannot play the replay"},
        {"nesting too deep", R"({"replay": )" + deep + "}", "deep"},
        {"a number too large for a double", R"({"replay": {"format": 1e400}})", "overflow"},
        {"no header", R"({"steps": []})", "a replay is"},
        {"a format of a later build", with("format", 2), "format 2"},
        {"a scene outside the scenes folder", with("scene", "../../etc/passwd"), "bad scene name"},
        {"a frame time of zero", with("dt", 0), "\"dt\""},
        {"a negative frame count", with("frames", -5), "\"frames\""},
        {"too many frames", with("frames", 2'000'000'000), "\"frames\""},
        {"a screen of no size", with("screen", {0, 0}), "\"screen\""},
        {"a clock far past any play",
         with("clock", {{"time", 1e300},
                        {"unscaledTime", 0},
                        {"fixedTime", 0},
                        {"fixedAccumulator", 0},
                        {"timeScale", 1}}),
         "\"time\""},
        {"a stored float past a float's range",
         with("store", {{"ints", Json::object()}, {"floats", {{"Speed0", 1e300}}}}), "Speed0"},
        {"a store of too many keys", manyKeys.dump(), "more than 100000 keys"},
        {"a step past the recording's end", withStep({{"frame", 1'000'000}, {"scroll", 1}}),
         "lies outside the recording"},
        {"a step at a negative frame", withStep({{"frame", -1}, {"scroll", 1}}), "lies outside"},
        {"a step without a frame", withStep({{"at", 1}, {"scroll", 1}}), "with \"frame\""},
        {"a step frame that is not a whole number", withStep({{"frame", 1.5}, {"scroll", 1}}),
         "\"frame\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        dir.Write("hostile.json", c.text);
        EXPECT_EQ(Replay(Path("hostile.json")), 2);
        const std::string said = dir.Read("replay.out");
        EXPECT_NE(said.find(c.said), std::string::npos) << said;
        EXPECT_FALSE(std::filesystem::exists(dir / "replay.scene.json"));
    }
    // Larger than any JSON file may be: refused before a byte is parsed (a sparse file).
    {
        std::ofstream big(dir / "big.json");
        big << "{";
    }
    std::filesystem::resize_file(dir / "big.json", (64u << 20) + 1);
    EXPECT_EQ(Replay(Path("big.json")), 2);
    EXPECT_NE(dir.Read("replay.out").find("larger than"), std::string::npos)
        << dir.Read("replay.out");
    // A scene this build does not have cannot be played, as a scene on the command line.
    dir.Write("hostile.json", with("scene", "nosuchscene"));
    EXPECT_EQ(Replay(Path("hostile.json")), 3);
    EXPECT_NE(dir.Read("replay.out").find("cannot load scene \"nosuchscene\""), std::string::npos)
        << dir.Read("replay.out");
    // A FIFO in the file's place is never waited on.
    ASSERT_EQ(mkfifo(Path("fifo.json").c_str(), 0600), 0);
    EXPECT_EQ(Replay(Path("fifo.json")), 2);
}

}  // namespace
}  // namespace gw::test
