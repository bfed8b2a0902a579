// Cargo levels 27 to 29 won by play through the real executable, each with its scenario
// script in tests/scenario/levels (keys only, no teleports):
// - 27: the machine stands with its rear to a walled pit, lowers its legs and drags the two
//   rubble blocks out through the pit's mouth with the digging arm (side-shift left, dipper
//   and extension out, boom down behind the block, dipper in; raised, shifted right, again).
// - 28: three crates before three markers; each pushed straight in with the lowered front
//   bucket, the machine backing into the next lane in an S between the pushes.
// - 29: a swerve left behind the pipe bundle and one long push down the barrier lane into
//   the goal before the end wall, against the clock and the elapsed-time display.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "level_script_run.h"
#include "shipped_world.h"

using Json = nlohmann::json;

namespace gw::test {
namespace {

// A load and the goal it ends on, both below Levels/LevelN/Content.
struct Delivery {
    std::string load;
    std::string goal;
};

struct CargoLevelCase {
    int level;
    double seconds;  // the script's length and a few seconds of the finish panel
    std::vector<Delivery> deliveries;
    float reach;  // how far from its goal's middle a delivered load may lie, metres
};

void PrintTo(const CargoLevelCase& c, std::ostream* out) {
    *out << "level " << c.level;
}

// Level 27's goal is 4 m wide and only 1.4 m deep, the others 4 m square.
const CargoLevelCase kLevels[] = {
    {27, 40, {{"Site/RubbleLeft", "Site/Goal"}, {"Site/RubbleRight", "Site/Goal"}}, 1.0f},
    {28,
     32,
     {{"Lanes/CrateLeft", "Lanes/GoalLeft"},
      {"Lanes/CrateMiddle", "Lanes/GoalMiddle"},
      {"Lanes/CrateRight", "Lanes/GoalRight"}},
     2.0f},
    {29, 14, {{"Site/Pipes", "Site/Goal"}}, 2.0f},
};

class CargoLevelsMoreTest : public CargoLevelRun,
                            public ::testing::WithParamInterface<CargoLevelCase> {};

TEST_P(CargoLevelsMoreTest, TheScriptDeliversEveryLoadAndWinsTheLevel) {
    const CargoLevelCase& c = GetParam();
    const LevelRun run = PlayWithItsScript(c.level, c.seconds);
    ASSERT_EQ(run.status, 0) << run.log;

    EXPECT_TRUE(run.Active("Canvas/FinishMenu"));
    EXPECT_FALSE(run.Active("Canvas/FailedMenu"));
    EXPECT_FALSE(run.Active("Canvas/Controls"));
    // Each load counted once, in order, and nothing after the last.
    const int loads = static_cast<int>(c.deliveries.size());
    size_t at = 0;
    for (int delivered = 1; delivered <= loads; ++delivered) {
        const std::string line = "Kargo Bırakıldı" + std::to_string(delivered);
        at = run.log.find(line, at);
        ASSERT_NE(at, std::string::npos) << line;
    }
    EXPECT_EQ(run.log.find("Kargo Bırakıldı" + std::to_string(loads + 1)), std::string::npos);
    const size_t won = run.log.find("Level Tamamlandı");
    ASSERT_NE(won, std::string::npos);
    EXPECT_GT(won, at);
    EXPECT_EQ(run.log.find("Level Tamamlandı", won + 1), std::string::npos);
    // The loads are really in place, not counted on the way past, and their markers green.
    const std::string content = LevelPath(c.level) + "/Content/";
    for (const Delivery& d : c.deliveries) {
        EXPECT_LT(run.Apart(content + d.load, content + d.goal), c.reach) << d.load;
        const std::vector<float> green{0, 1, 0, 1};
        const std::vector<float> paint = run.PaintColour(content + d.goal);
        ASSERT_EQ(paint.size(), green.size()) << d.goal;
        for (size_t i = 0; i < paint.size(); ++i) EXPECT_NEAR(paint[i], green[i], 1e-3) << d.goal;
    }

    // What a parking win writes: three stars for no hits, the award, the next level open.
    EXPECT_EQ(run.ints[LevelKey(keys::kStar, c.level)], 3);
    EXPECT_EQ(run.ints[keys::kHighestLevel], c.level + 2);
    EXPECT_EQ(run.ints[keys::kPassedLevels], 1);
    EXPECT_EQ(run.ints[keys::kTotalPassed], 1);
    EXPECT_EQ(run.ints[keys::kCoins], 1400 + ShippedAwards()[c.level].threeStars)
        << "the fresh install's 1400 and the award";
    EXPECT_FALSE(run.ints.contains(keys::kTotalCollisions)) << "the script hit something";
}

INSTANTIATE_TEST_SUITE_P(Levels, CargoLevelsMoreTest, ::testing::ValuesIn(kLevels),
                         [](const auto& info) {
                             return "Level" + std::to_string(info.param.level);
                         });

// "MM : SS : HH" as the elapsed-time display writes it, in seconds.
double ElapsedSeconds(const std::string& text) {
    int minutes = 0, seconds = 0, hundredths = 0;
    if (std::sscanf(text.c_str(), "%d : %d : %d", &minutes, &seconds, &hundredths) != 3) return -1;
    return minutes * 60 + seconds + hundredths / 100.0;
}

// Level 29's elapsed-time display stands still from the delivery on (its Timer is on the object
// holding the goal's arrow, which the delivery hides), so the finish panel is shown over the
// time the delivery took; that time and the best time left on the 59 s clock make up the
// clock's length.
TEST_F(CargoLevelRun, TheElapsedTimeOfTheDeliveryStaysOnScreenBesideTheBestTime) {
    constexpr double kSeconds = 14;
    const LevelRun run = PlayWithItsScript(29, kSeconds);
    ASSERT_EQ(run.status, 0) << run.log;
    ASSERT_TRUE(run.Active("Canvas/FinishMenu"));
    EXPECT_TRUE(run.Active("Canvas/Clock"));
    EXPECT_TRUE(run.Active(LevelPath(29) + "/Content/Elapsed"));
    EXPECT_FALSE(run.Active(LevelPath(29) + "/Content/Site/Delivery"));

    const double elapsed = ElapsedSeconds(run.Text(LevelPath(29) + "/Content/Elapsed/Card/Time"));
    EXPECT_GT(elapsed, 5);
    EXPECT_LT(elapsed, kSeconds - 3) << "the display ran on after the delivery";
    const double left = run.floats.value(LevelKey(keys::kBestMinutes, 29), 0.0) * 60 +
                        run.floats.value(LevelKey(keys::kBestSeconds, 29), 0.0);
    EXPECT_NEAR(left + elapsed, 59, 0.2);
}

}  // namespace
}  // namespace gw::test
