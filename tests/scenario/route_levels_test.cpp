// The backhoe loader's two route levels, played through the executable by their scripts in
// tests/scenario/levels (keys only): the first checkpoint shows after the start, the route is
// driven gate by gate to its end (a parking place, or the trailer bay's own checkpoint), and
// the level is won as a parking level is. The trailer bay's view while the machine is inside,
// and its help arrow, are seen through the shipped level.
//
// The scripts were made by driving each level closed-loop and keeping the keys; a headless
// run steps at a fixed 0.02 s, so each replays the same drive. The moments below are times
// of those drives.

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "levelplay/saved_game.h"
#include "platform/prefs/sqlite_prefs.h"
#include "shipped_world.h"
#include "support/temp_folder.h"

using Json = nlohmann::json;

namespace gw::test {
namespace {

struct RouteLevel {
    int level;
    std::vector<std::string> gates;  // under the level's Content, in driving order
    std::string routeEnd;            // what the manager shows after the last gate, under the level
    double seconds;                  // the script's drive to its finish panel, with time to spare
};

const RouteLevel kParkingRoute{
    30,
    {"Checkpoint1", "Checkpoint2", "Checkpoint3", "Checkpoint4", "Checkpoint5"},
    "Content/ParkingPlace",
    48};
// The last gate stands inside the trailer bay; after it the manager shows the level's finish.
const RouteLevel kTrailerRoute{31,
                               {"Checkpoint1", "Checkpoint2", "Checkpoint3", "Checkpoint4",
                                "Checkpoint5", "TrailerBay/Inside/Checkpoint6"},
                               "Finish",
                               46};

// The trailer level's drive: before the bay, stopped in it the first time, backed out of it,
// driven in again on the way to its checkpoint.
constexpr double kBeforeTheBay = 31.5;
constexpr double kFirstTimeInTheBay = 34.2;
constexpr double kBackedOutOfTheBay = 38.8;
constexpr double kInTheBayAgain = 43.3;
// Once the level has settled after its start.
constexpr double kAfterTheStart = 1.0;

std::string LevelPath(int level) {
    return "Levels/Level" + std::to_string(level);
}

// The objects of a run's scene dump by path.
class Dump {
  public:
    explicit Dump(const Json& scene) {
        for (const Json& object : scene["objects"]) objects_[object["path"]] = object;
    }
    bool Has(const std::string& path) const { return objects_.contains(path); }
    bool Active(const std::string& path) const { return At(path)["activeSelf"]; }
    const Json& Component(const std::string& path, const std::string& type) const {
        for (const Json& c : At(path)["components"]) {
            if (c["type"] == type) return c;
        }
        throw std::runtime_error("no " + type + " on " + path + " in the dump");
    }
    const Json& Fields(const std::string& path, const std::string& type) const {
        return Component(path, type)["fields"];
    }
    bool CameraOn(const std::string& path) const { return Component(path, "Camera")["enabled"]; }
    std::string Text(const std::string& path) const { return At(path)["text"]; }

  private:
    const Json& At(const std::string& path) const {
        auto found = objects_.find(path);
        if (found == objects_.end()) throw std::runtime_error("no object " + path + " in the dump");
        return found->second;
    }
    std::map<std::string, Json> objects_;
};

struct Played {
    int status = -1;
    std::string err;
    Json ints;
    Dump scene{Json{{"objects", Json::array()}}};
};

// A player's store on a data folder of its own: the menu's first start makes the fresh-install
// state, and the player has then reached the level, as one who plays it has.
class Player {
  public:
    explicit Player(int level) : level_(level) {
        ok_ = Execute("--seconds 0.2") == 0;
        if (ok_) SqlitePrefs(dir_ / "data" / "prefs.db").SetInt(keys::kHighestLevel, level + 1);
    }
    // The level from its start with its script, stopped after `seconds`.
    Played Play(double seconds) {
        Played run;
        if (!ok_) {
            run.err = "the first start failed: " + dir_.Read("stderr.txt");
            return run;
        }
        const std::string script = std::string(GW_SOURCE_DIR) + "/tests/scenario/levels/level" +
                                   std::to_string(level_) + ".json";
        run.status = Execute("--scene insaat --level " + std::to_string(level_) + " --seconds " +
                             std::to_string(seconds) + " --script " + script);
        run.err = dir_.Read("stderr.txt");
        if (run.status != 0) return run;
        run.ints = Json::parse(dir_.Read("prefs.json"))["ints"];
        run.scene = Dump(Json::parse(dir_.Read("scene.json")));
        return run;
    }

  private:
    int Execute(const std::string& args) {
        const std::string command = std::string(GW_EXECUTABLE) + " --headless --data-dir " +
                                    (dir_ / "data").string() + " --dump-prefs " +
                                    (dir_ / "prefs.json").string() + " --dump-scene " +
                                    (dir_ / "scene.json").string() + " " + args + " 2>" +
                                    (dir_ / "stderr.txt").string() + " >/dev/null";
        const int raw = std::system(command.c_str());
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    }

    TempFolder dir_;
    int level_;
    bool ok_ = false;
};

TEST(RouteLevelsTest, EachRouteLevelIsWonByDrivingItsCheckpointsInTurn) {
    for (const RouteLevel& route : {kParkingRoute, kTrailerRoute}) {
        SCOPED_TRACE("level " + std::to_string(route.level));
        const std::string level = LevelPath(route.level);
        const std::string manager = level + "/Content/Route";
        Player player(route.level);

        // The manager hides the whole route at the start; the level's start events then
        // show the first gate, and the guide light points at it.
        Played run = player.Play(kAfterTheStart);
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.scene.Fields(manager, "CheckpointManager")["currentCheckpoint"], 0);
        for (size_t gate = 0; gate < route.gates.size(); ++gate) {
            const std::string path = level + "/Content/" + route.gates[gate];
            EXPECT_EQ(run.scene.Active(path), gate == 0) << path;
        }
        EXPECT_FALSE(run.scene.Active(level + "/" + route.routeEnd));
        const Json& light = run.scene.Fields("Backhoe", "FlashLight");
        EXPECT_EQ(light["tTarget"], level + "/Content/" + route.gates[0]);
        EXPECT_TRUE(light["isActive"]);

        // A gate counts only while it shows, and only the next one shows: the count at the
        // end is every gate driven through in turn.
        run = player.Play(route.seconds);
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.scene.Fields(manager, "CheckpointManager")["currentCheckpoint"],
                  static_cast<int>(route.gates.size()));
        for (const std::string& gate : route.gates) {
            EXPECT_FALSE(run.scene.Active(level + "/Content/" + gate)) << gate;
        }
        EXPECT_TRUE(run.scene.Active(level + "/" + route.routeEnd));
        EXPECT_TRUE(run.scene.Active("Canvas/FinishMenu"));
        EXPECT_EQ(run.scene.Text("Canvas/FinishMenu/Title"), "ROUTE DONE!");
        EXPECT_EQ(run.scene.Fields(level + "/Manager", "ParkingManager")["CollisionCount"], 0);
        EXPECT_EQ(run.ints[LevelKey(keys::kStar, route.level)], 3);
        EXPECT_EQ(run.ints[keys::kCoins], 1400 + ShippedAwards()[route.level].threeStars);
        EXPECT_EQ(run.ints[keys::kHighestLevel], route.level + 2) << "the next level unlocked";
        EXPECT_EQ(run.ints[keys::kPassedLevels], 1);
    }
}

// What the trailer bay does for the shipped level, beyond the area's own rules: its own
// camera on screen while the machine stands in it, the player's camera choice locked, the
// bay's checkpoint shown from the first entry on.
TEST(RouteLevelsTest, InsideTheTrailerBayTheBaysOwnCameraIsOnAndLocked) {
    const std::string bay = LevelPath(kTrailerRoute.level) + "/Content/TrailerBay";
    Player player(kTrailerRoute.level);

    Played run = player.Play(kBeforeTheBay);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_FALSE(run.scene.Active(bay + "/Inside")) << "the bay's checkpoint waits for an entry";
    EXPECT_TRUE(run.scene.CameraOn("Cameras/Follow"));

    run = player.Play(kFirstTimeInTheBay);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(run.scene.CameraOn(bay + "/View"));
    EXPECT_FALSE(run.scene.CameraOn("Cameras/Follow"));
    EXPECT_FALSE(run.scene.Fields("GameControl", "CameraSwitcher")["allowChange"]);
    EXPECT_TRUE(run.scene.Active(bay + "/Inside"));
    EXPECT_TRUE(run.scene.Active(bay + "/Inside/Checkpoint6"));
    EXPECT_FALSE(run.scene.Active("Canvas/FinishMenu"));
}

// The help arrow over the bay goes at the first entry and stays gone; backing out gives the
// follow camera back, unlocked, and driving in again switches to the bay's camera again.
TEST(RouteLevelsTest, TheBaysArrowGoesAtTheFirstEntryAndEveryEntrySwitchesTheView) {
    const std::string content = LevelPath(kTrailerRoute.level) + "/Content";
    Player player(kTrailerRoute.level);

    Played run = player.Play(kBeforeTheBay);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(run.scene.Has(content + "/BayArrow"));

    run = player.Play(kBackedOutOfTheBay);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_FALSE(run.scene.Has(content + "/BayArrow"));
    EXPECT_TRUE(run.scene.CameraOn("Cameras/Follow"));
    EXPECT_FALSE(run.scene.CameraOn(content + "/TrailerBay/View"));
    EXPECT_TRUE(run.scene.Fields("GameControl", "CameraSwitcher")["allowChange"]);
    EXPECT_TRUE(run.scene.Active(content + "/TrailerBay/Inside/Checkpoint6"))
        << "the bay's checkpoint stays for the way back in";

    run = player.Play(kInTheBayAgain);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_FALSE(run.scene.Has(content + "/BayArrow"));
    EXPECT_TRUE(run.scene.CameraOn(content + "/TrailerBay/View"));
    EXPECT_FALSE(run.scene.CameraOn("Cameras/Follow"));
    EXPECT_FALSE(run.scene.Fields("GameControl", "CameraSwitcher")["allowChange"]);
    EXPECT_FALSE(run.scene.Active("Canvas/FinishMenu"));
}

}  // namespace
}  // namespace gw::test
