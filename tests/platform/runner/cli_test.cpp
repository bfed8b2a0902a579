// The executable as a user or a script meets it: flags, exit status, dumps, saved state.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/app/data_folder_lock.h"
#include "platform/core/json_file.h"
#include "support/fifo.h"
#include "support/store_lock.h"
#include "support/test_world.h"

using ::testing::HasSubstr;

namespace gw::test {
namespace {

// Starts the built executable through the shell and judges it by what a caller outside the process
// can see: its exit status, its text on stderr and the files it leaves. The fixture's temporary
// folder holds the scripts fed in, the captured stderr, the dumps and the data folder. Runs given
// the same data folder see what an earlier one stored, so tables whose cases need a fresh start
// remove that folder first. Several tests put an obstacle in place before the run, such as a held
// lock, a FIFO or a folder where a file belongs, then check both status and message.
struct Result {
    int status = -1;
    std::string err;
};

class CliTest : public ::testing::Test {
  protected:
    // `before` goes in front of the executable: variables, or a command that runs it.
    Result Run(const std::string& args, const std::string& before = "") {
        std::string errFile = (dir.Path() / "stderr.txt").string();
        // Nothing is put between `before` and the executable, so the caller's text has to end in a
        // space, as "timeout 60 " does. Each run truncates stderr.txt, so a Result holds the
        // output of its own run alone.
        std::string command =
            before + std::string(GW_EXECUTABLE) + " " + args + " 2>" + errFile + " >/dev/null";
        int raw = std::system(command.c_str());
        Result r;
        // system() returns a wait status, not the exit code: on Linux an exit with 2 arrives as
        // 512. If the shell itself was ended by a signal the result is -1, which no test expects.
        r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        r.err = Read("stderr.txt");
        return r;
    }
    std::string Read(const std::string& name) const { return dir.Read(name); }
    // parse() throws on text that is not whole JSON, so a dump cut short fails the test.
    nlohmann::json ReadJson(const std::string& name) { return nlohmann::json::parse(Read(name)); }
    std::string Path(const std::string& name) { return (dir.Path() / name).string(); }
    // Starts with a space so that it can be added straight to the end of a command line. It only
    // names the folder; a test that needs it to exist beforehand creates it.
    std::string Data() { return " --data-dir " + Path("data"); }

    TempFolder dir;
};

TEST_F(CliTest, BadInvocationsExitWithOneClearLine) {
    struct Case {
        std::string args;
        int status;
        const char* message;
    };
    // Valid JSON with a key name that does not exist. The message counts steps from one, so the
    // entry at index 0 is "step 1".
    dir.Write("bad.json", R"({"steps": [{"at": 0, "key_down": "Nope"}]})");
    dir.Write("notjson.json", "{");
    // 1e400 is beyond the largest double, about 1.8e308, so the number has to be refused while
    // parsing.
    dir.Write("huge.json", R"({"steps": [{"at": 1e400, "key_down": "A"}]})");
    // 3e38 still fits in a float, whose largest value is about 3.4e38, so a check for finite
    // numbers lets it through and only the speed limit can refuse it.
    dir.Write("fast.json",
              R"({"steps": [{"at": 0, "velocity": "#Player", "value": [3e38, 0, 0]}]})");
    // The brackets balance, so the depth is what has to be refused here, not the syntax.
    dir.Write("deep.json",
              R"({"steps": )" + std::string(100000, '[') + std::string(100000, ']') + "}");
    // Status 2 is a refused command line or script, 3 a scene that cannot load. /dev/zero has no
    // end, so it must be turned away for its file type before anyone tries to read it whole.
    const Case cases[] = {
        {"--headless --frobnicate", 2, "frobnicate"},
        {"--headless --frames 0", 2, "--frames"},
        {"--headless --frames 2 --seconds 1", 2, "excludes"},
        {"--headless --script " + Path("absent.json"), 2, "absent.json"},
        {"--headless --script " + Path("bad.json"), 2, "step 1: unknown key name \"Nope\""},
        {"--headless --script " + Path("notjson.json"), 2, "not valid JSON"},
        {"--headless --size 12", 2, "--size"},
        {"--headless --size 1280x720junk", 2, "--size"},
        {"--headless --size x720", 2, "--size"},
        {"--headless --seconds nan", 2, "finite"},
        {"--headless --seconds inf", 2, "finite"},
        {"--headless --dt nan", 2, "finite"},
        {"--headless --ads-fill nan", 2, "finite"},
        {"--headless --ads-fill -nan", 2, "finite"},
        {"--headless --script " + Path("huge.json"), 2, "number overflow parsing '1e400'"},
        {"--headless --script " + Path("fast.json"), 2, "step 1: velocity: faster than 10000 m/s"},
        {"--headless --script " + Path("deep.json"), 2, "nested deeper than 256 levels"},
        {"--headless --script /dev/zero", 2, "/dev/zero: not a regular file"},
        {"--headless --scene nosuchscene" + Data(), 3, "cannot load scene \"nosuchscene\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        Result r = Run(c.args);
        EXPECT_EQ(r.status, c.status);
        EXPECT_THAT(r.err, HasSubstr(c.message));
        // Exactly one newline: a second complaint about the same mistake fails the case, and so
        // does silence.
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    }
    EXPECT_EQ(Run("--help").status, 0);
}

TEST_F(CliTest, AFailedSceneStoresNothing) {
    Run("--headless --scene nosuchscene --level 5 --frames 1" + Data());
    // This run shares the data folder and passes no --level, so a TruckLevelID in its dump could
    // only have been stored by the failed run before it.
    Result r =
        Run("--headless --scene platform_test --frames 1 --dump-prefs " + Path("p.json") + Data());
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_FALSE(ReadJson("p.json")["ints"].contains("TruckLevelID"));
}

TEST_F(CliTest, ScriptedRunWritesAllThreeDumpsAndStateSurvivesRestart) {
    // Both steps fall due inside the 0.5 seconds that the run lasts.
    dir.Write("s.json", R"({"steps": [
        {"at": 0.1, "teleport": "#Player", "to": "World/Goal"},
        {"at": 0.2, "key_down": "Space"}]})");
    Result r = Run("--headless --scene platform_test --level 3 --seconds 0.5 --script " +
                   Path("s.json") + " --dump-prefs " + Path("p.json") + " --dump-scene " +
                   Path("scene.json") + " --log " + Path("log.txt") + Data());
    ASSERT_EQ(r.status, 0) << r.err;

    nlohmann::json prefs = ReadJson("p.json");
    EXPECT_EQ(prefs["ints"]["TruckLevelID"], 3);
    EXPECT_TRUE(prefs["floats"].is_object());

    nlohmann::json scene = ReadJson("scene.json");
    // The checks inside the loop run only for objects that are found. These flags make a missing
    // object a failure too.
    bool sawCrate = false, sawHidden = false;
    for (const auto& o : scene["objects"]) {
        if (o["path"] == "Crate") {
            sawCrate = true;
            EXPECT_EQ(o["tag"], "Player");
            EXPECT_NEAR(o["position"][0].get<double>(), 4, 1e-5);
            EXPECT_NEAR(o["position"][2].get<double>(), 12, 1e-5);
            EXPECT_NEAR(o["rotation"][1].get<double>(), 90, 1e-3);
        }
        if (o["path"] == "Hidden") {
            sawHidden = true;
            // An inactive object must still be listed in the dump, marked as such.
            EXPECT_EQ(o["activeSelf"], false);
        }
    }
    EXPECT_TRUE(sawCrate);
    EXPECT_TRUE(sawHidden);
    EXPECT_THAT(Read("log.txt"), HasSubstr("scene \"platform_test\" loaded"));

    // A second run without --level reads what the first one stored.
    r = Run("--headless --scene platform_test --frames 1 --dump-prefs " + Path("p2.json") + Data());
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(ReadJson("p2.json")["ints"]["TruckLevelID"], 3);
}

TEST_F(CliTest, ASecondGameOnTheSameDataFolderDoesNotStart) {
    std::filesystem::create_directory(Path("data"));
    // The test process itself plays the first game. The lock object has to outlive the Run below,
    // or the folder would be free again.
    DataFolderLock running(Path("data"));
    ASSERT_EQ(running.state(), DataFolderLock::State::Held);
    Result r = Run("--headless --scene platform_test --level 3 --frames 1" + Data());
    EXPECT_EQ(r.status, 6);
    EXPECT_THAT(r.err, HasSubstr("another game is running on the data folder " + Path("data")));
    // --level 3 would have been stored, so a missing prefs.db shows that the refusal came before
    // the store was made.
    EXPECT_FALSE(std::filesystem::exists(Path("data/prefs.db")));
}

// The files of the local services are the player's to damage: whatever stands in their place,
// the game starts on the defaults and says which file it passed over. None is waited on.
TEST_F(CliTest, ADamagedLocalServiceFileNeverStopsAStart) {
    const std::string adsFile = "data/local-ads.json";
    // The oversized file is an 11-byte object followed by as many spaces as the limit has bytes.
    // It stays valid JSON and is 11 bytes too large, so size is the only ground for passing it
    // over.
    const struct {
        const char* what;
        std::function<void()> make;
        const char* message;
    } cases[] = {
        {"a folder", [&] { std::filesystem::create_directories(Path(adsFile)); },
         "local-ads.json: not a regular file"},
        {"a FIFO", [&] { MakeFifo(Path(adsFile)); }, "local-ads.json: not a regular file"},
        {"larger than any JSON file may be",
         [&] { dir.Write(adsFile, R"({"fill": 0})" + std::string(kMaxJsonFileBytes, ' ')); },
         "local-ads.json: larger than 64 MiB"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears what the previous case left, which would otherwise stand where `make` puts its
        // own obstacle.
        std::filesystem::remove_all(Path("data"));
        c.make();
        // Opening a FIFO to read waits until somebody opens it to write, and nobody does here.
        // With `timeout` such a wait ends as a failed status instead of hanging the tests.
        Result r = Run("--headless --scene platform_test --frames 1" + Data(), "timeout 60 ");
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_THAT(r.err, HasSubstr(c.message));
    }
}

// A scene file that is not a regular file is refused at once, as a scene that cannot load.
TEST_F(CliTest, ASceneFileThatIsNotARegularFileCannotLoad) {
    // The game's own assets, with scenes of its own beside them.
    TempFolder assets;
    // The scenes folder is left out because a link to it would put the files made below into the
    // source tree.
    for (const auto& entry : std::filesystem::directory_iterator(GW_SOURCE_DIR "/assets")) {
        if (entry.path().filename() != "scenes") {
            std::filesystem::create_symlink(entry.path(), assets / entry.path().filename());
        }
    }
    MakeFifo(assets / "scenes/fifo.json");
    std::filesystem::create_directories(assets / "scenes/folder.json");
    for (const char* scene : {"fifo", "folder"}) {
        SCOPED_TRACE(scene);
        // The variable has to stand before `timeout`: the shell sets it for that command, which
        // hands it on to the game. After "timeout 60" it would be taken for the program to run.
        Result r = Run("--headless --frames 1 --scene " + std::string(scene) + Data(),
                       "GROUNDWORK_ASSETS=" + assets.Path().string() + " timeout 60 ");
        EXPECT_EQ(r.status, 3);
        EXPECT_THAT(r.err, HasSubstr("cannot load scene \"" + std::string(scene) + "\""));
        EXPECT_THAT(r.err, HasSubstr(std::string(scene) + ".json: not a regular file"));
    }
}

// A run whose changes cannot be saved plays on, shows why on screen, lists in its dump what
// was not saved and ends with its own status.
TEST_F(CliTest, ARunThatCannotSaveSaysSoOnScreenInItsDumpAndItsStatus) {
    struct Case {
        const char* description;
        // Blocks the store and returns whatever must stay alive to keep it blocked, or null if the
        // obstacle stays by itself.
        std::function<std::unique_ptr<StoreWriteLock>(const std::filesystem::path& store)> take;
        const char* problem;
    };
    const Case cases[] = {
        {"the store locked by another program",
         [](const std::filesystem::path& store) { return std::make_unique<StoreWriteLock>(store); },
         ": database is locked"},
        {"a folder in the store's place",
         [](const std::filesystem::path& store) {
             std::filesystem::create_directory(store);
             return nullptr;
         },
         " for writing: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.description);
        std::filesystem::remove_all(Path("data"));
        // Made before `take`, because create_directory adds one level only and the store lies
        // inside this folder.
        std::filesystem::create_directory(Path("data"));
        const std::filesystem::path store = Path("data/prefs.db");
        // Keeps the lock until the end of this pass, so the store is blocked for the whole run and
        // released before the next case clears the folder.
        auto held = c.take(store);
        Result r = Run("--headless --scene giris --frames 3 --dump-prefs " + Path("p.json") +
                       " --dump-scene " + Path("scene.json") + Data());
        EXPECT_EQ(r.status, 5);
        EXPECT_THAT(r.err, HasSubstr("progress not saved"));

        // The dumps lie beside the data folder, not in it, so they can be written although the
        // store cannot.
        const nlohmann::json prefs = ReadJson("p.json");
        EXPECT_EQ(prefs["ints"]["Coins"], 1400) << "the run played on";
        const auto unsaved = prefs["unsaved"].get<std::vector<std::string>>();
        EXPECT_THAT(unsaved, ::testing::Contains("Coins"));
        EXPECT_THAT(unsaved, ::testing::Contains("FirstRun"));
        EXPECT_THAT(prefs["saveProblem"].get<std::string>(), HasSubstr(c.problem));

        // Stays false if the panel is not in the dump at all, so a missing notice fails like a
        // hidden one.
        bool shown = false;
        const nlohmann::json scene = ReadJson("scene.json");
        for (const auto& o : scene["objects"]) {
            if (o["path"] == "Canvas/SaveNotice/Panel") shown = o["activeSelf"];
            if (o["path"] == "Canvas/SaveNotice/Panel/Text") {
                EXPECT_THAT(o["text"].get<std::string>(),
                            HasSubstr("Progress is not being saved: cannot "));
            }
        }
        EXPECT_TRUE(shown);
    }
}

}  // namespace
}  // namespace gw::test
