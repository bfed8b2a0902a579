// The first cargo levels won by play through the real executable. After the first start the
// store is moved on as if every level before was won, and the level is played by its script
// in tests/scenario/levels: keys only, the machine driven and its arms worked as a player
// does, nothing moved by hand. The win shows in the finish panel, the goals' log lines, every
// goal's marker turned green and the saved keys: three stars, the coins, the next level open.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "level_script_run.h"
#include "shipped_world.h"

using ::testing::HasSubstr;
using ::testing::Not;
using Json = nlohmann::json;

namespace gw::test {
namespace {

struct CargoLevel {
    int level;
    double seconds;  // the script's win with some time to spare
    std::vector<std::string> goals;
    int loads;
};

// 24: the crate straight ahead, pushed with the lowered bucket into the goal ahead.
// 25: the small crate scooped at speed with the bucket's edge tipped down, carried raised up
//     to the kerb around the goal (which a pushed crate cannot pass) and tipped out over it.
// 26: one pallet pushed north into its goal; the machine backs out, turns east and pushes
//     the second pallet into the other goal, which completes on the shared count.
const CargoLevel kCargoLevels[] = {
    {24, 12, {"Goal"}, 1},
    {25, 20, {"Goal"}, 1},
    {26, 30, {"GoalNorth", "GoalEast"}, 2},
};

constexpr int kFirstStartCoins = 1400;

class CargoLevelsTest : public CargoLevelRun {};

// A marker's paint as the dump gives its colour: green, as a load inside turns it.
bool PaintedGreen(const Json& paint) {
    for (const Json& component : paint["components"]) {
        if (component["type"] != "MeshRenderer") continue;
        const std::vector<float> colour = component["details"]["color"];
        const std::vector<float> green = {0, 1, 0, 1};
        for (size_t i = 0; i < green.size(); ++i) {
            if (std::abs(colour.at(i) - green[i]) > 1e-4f) return false;
        }
        return true;
    }
    return false;
}

TEST_F(CargoLevelsTest, EachLevelIsWonByItsScriptWithThreeStarsAndOpensTheNext) {
    for (const CargoLevel& c : kCargoLevels) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        std::filesystem::remove_all(dir.Path() / "data");
        const LevelRun run = PlayWithItsScript(c.level, c.seconds);
        ASSERT_EQ(run.status, 0) << run.log;

        const std::string& log = run.log;
        for (int load = 1; load <= c.loads; ++load) {
            EXPECT_THAT(log, HasSubstr("Kargo Bırakıldı" + std::to_string(load)));
        }
        EXPECT_THAT(log, Not(HasSubstr("Kargo Bırakıldı" + std::to_string(c.loads + 1))));
        EXPECT_THAT(log, HasSubstr("Level Tamamlandı"));
        EXPECT_THAT(log, Not(HasSubstr("LoadReturn")));

        const std::map<std::string, Json>& objects = run.objects;
        EXPECT_TRUE(objects.at("Canvas/FinishMenu")["activeSelf"]);
        EXPECT_FALSE(objects.at("Canvas/FailedMenu")["activeSelf"]);
        EXPECT_EQ(objects.at("Canvas/Hits/Count")["text"], "0");
        const std::string content = "Levels/Level" + std::to_string(c.level) + "/Content/";
        for (const std::string& goal : c.goals) {
            EXPECT_TRUE(PaintedGreen(objects.at(content + goal + "/Marker/Paint"))) << goal;
        }

        const Json& ints = run.ints;
        EXPECT_EQ(ints["TruckLevelNum"], c.level + 2) << "the next level is open";
        EXPECT_EQ(ints["Star" + std::to_string(c.level)], 3);
        EXPECT_EQ(ints["Coins"], kFirstStartCoins + ShippedAwards()[c.level].threeStars);
        EXPECT_EQ(ints["TotalPassed"], 1);
        EXPECT_EQ(ints["PassedLevels"], 1);
        EXPECT_EQ(ints["sayi"], c.loads);
    }
}

}  // namespace
}  // namespace gw::test
