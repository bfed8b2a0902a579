// The dozer levels won by play through the real executable, each with its scenario script in
// tests/scenario/levels (keys only, no teleports):
// - 32: the blade lowered, one push of the row of four rubble pieces into the goal ahead,
//   braking short of it and creeping on until the last piece is in.
// - 33: the first row of three pushed into the goal ahead; the dozer backs round a quarter
//   turn to face east and pushes the second group into the other goal.
// The last piece switches the driving controls, the arm panel and the hits counter off.

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "level_script_run.h"
#include "shipped_world.h"

namespace gw::test {
namespace {

// A rubble piece and the goal it ends in, both below Levels/LevelN/Content.
struct Delivery {
    std::string load;
    std::string goal;
};

struct DozerLevelCase {
    int level;
    double seconds;  // the script's length and a few seconds of the finish panel
    std::vector<Delivery> deliveries;
};

void PrintTo(const DozerLevelCase& c, std::ostream* out) {
    *out << "level " << c.level;
}

const DozerLevelCase kLevels[] = {
    {32, 14, {{"Rubble1", "Goal"}, {"Rubble2", "Goal"}, {"Rubble3", "Goal"}, {"Rubble4", "Goal"}}},
    {33,
     24,
     {{"RubbleA1", "GoalA"},
      {"RubbleA2", "GoalA"},
      {"RubbleA3", "GoalA"},
      {"RubbleB1", "GoalB"},
      {"RubbleB2", "GoalB"},
      {"RubbleB3", "GoalB"}}},
};

// The goal area's 4 x 4 m square, unturned.
bool Inside(const LevelRun& run, const std::string& load, const std::string& goal) {
    const Json& p = run.Object(load)["position"];
    const Json& g = run.Object(goal)["position"];
    return std::abs(p[0].get<float>() - g[0].get<float>()) < 2 &&
           std::abs(p[2].get<float>() - g[2].get<float>()) < 2;
}

class DozerLevelsTest : public CargoLevelRun,
                        public ::testing::WithParamInterface<DozerLevelCase> {};

TEST_P(DozerLevelsTest, TheScriptPushesEveryPieceInAndWinsTheLevel) {
    const DozerLevelCase& c = GetParam();
    const LevelRun run = PlayWithItsScript(c.level, c.seconds);
    ASSERT_EQ(run.status, 0) << run.log;

    EXPECT_TRUE(run.Active("Canvas/FinishMenu"));
    EXPECT_FALSE(run.Active("Canvas/FailedMenu"));
    for (const char* off : {"Canvas/Controls", "Canvas/Controls/Machine", "Canvas/Hits"})
        EXPECT_FALSE(run.Active(off)) << off;
    // Each piece counted once, in order, and the level won once, after the last.
    const int pieces = static_cast<int>(c.deliveries.size());
    size_t at = 0;
    for (int delivered = 1; delivered <= pieces; ++delivered) {
        const std::string line = "Kargo Bırakıldı" + std::to_string(delivered);
        at = run.log.find(line, at);
        ASSERT_NE(at, std::string::npos) << line;
    }
    EXPECT_EQ(run.log.find("Kargo Bırakıldı" + std::to_string(pieces + 1)), std::string::npos);
    const size_t won = run.log.find("Level Tamamlandı");
    ASSERT_NE(won, std::string::npos);
    EXPECT_GT(won, at);
    EXPECT_EQ(run.log.find("Level Tamamlandı", won + 1), std::string::npos);
    const std::string content = LevelPath(c.level) + "/Content/";
    for (const Delivery& d : c.deliveries)
        EXPECT_TRUE(Inside(run, content + d.load, content + d.goal)) << d.load;

    // What a parking win writes: three stars for no hits, the award, the next level open.
    EXPECT_EQ(run.ints[LevelKey(keys::kStar, c.level)], 3);
    EXPECT_EQ(run.ints[keys::kHighestLevel], c.level + 2);
    EXPECT_EQ(run.ints[keys::kPassedLevels], 1);
    EXPECT_EQ(run.ints[keys::kCoins], 1400 + ShippedAwards()[c.level].threeStars)
        << "the fresh install's 1400 and the award";
    EXPECT_FALSE(run.ints.contains(keys::kTotalCollisions)) << "the script hit something";
}

INSTANTIATE_TEST_SUITE_P(Levels, DozerLevelsTest, ::testing::ValuesIn(kLevels),
                         [](const auto& info) {
                             return "Level" + std::to_string(info.param.level);
                         });

}  // namespace
}  // namespace gw::test
