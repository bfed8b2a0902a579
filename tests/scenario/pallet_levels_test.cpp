// The pallet carrier's two levels won by play through the real executable, each with its
// scenario script in tests/scenario/levels (keys only, no teleports):
// - 36: two fork pallets before a rack with two marked bays. Each is taken up on the forks
//   (driven in under the deck, raised), carried to its bay, set down on the rack and left
//   there; between them the machine backs away and shifts across in an S.
// - 37: the machine backs up to the loaded trailer and hitches it (T), tows it through the
//   three gates of the route and into the bay, whose drop area counts the load on the trailer.
//
// The scripts were made by driving each level closed-loop and keeping the keys; a headless run
// steps at a fixed 0.02 s, so each replays the same drive.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "level_script_run.h"
#include "shipped_world.h"

namespace gw::test {
namespace {

struct PalletLevelCase {
    int level;
    double seconds;                // the script's drive to the finish panel, with time to spare
    std::vector<std::string> log;  // lines the run writes, in this order
};

void PrintTo(const PalletLevelCase& c, std::ostream* out) {
    *out << "level " << c.level;
}

const PalletLevelCase kLevels[] = {
    {36, 36, {"Kargo Bırakıldı1", "Kargo Bırakıldı2", "Level Tamamlandı"}},
    {37,
     38,
     {"TowHitch: Levels/Level37/Content/Trailer hitched", "Kargo Bırakıldı1", "Level Tamamlandı"}},
};

class PalletLevelsTest : public CargoLevelRun,
                         public ::testing::WithParamInterface<PalletLevelCase> {};

TEST_P(PalletLevelsTest, TheScriptWinsTheLevel) {
    const PalletLevelCase& c = GetParam();
    const LevelRun run = PlayWithItsScript(c.level, c.seconds);
    ASSERT_EQ(run.status, 0) << run.log;
    EXPECT_TRUE(run.Active("Canvas/FinishMenu"));
    EXPECT_FALSE(run.Active("Canvas/FailedMenu"));
    size_t at = 0;
    for (const std::string& line : c.log) {
        at = run.log.find(line, at);
        ASSERT_NE(at, std::string::npos) << line;
    }
    EXPECT_EQ(run.log.find("Return:"), std::string::npos) << "nothing fell or tipped";
    // What a parking win writes: three stars for no hits, the award, the next level open.
    EXPECT_EQ(run.ints[LevelKey(keys::kStar, c.level)], 3);
    EXPECT_EQ(run.ints[keys::kHighestLevel], c.level + 2);
    EXPECT_EQ(run.ints[keys::kTotalPassed], 1);
    EXPECT_FALSE(run.ints.contains(keys::kTotalCollisions)) << "the script hit something";
}

INSTANTIATE_TEST_SUITE_P(Levels, PalletLevelsTest, ::testing::ValuesIn(kLevels),
                         [](const auto& info) {
                             return "Level" + std::to_string(info.param.level);
                         });

// Each pallet stands on the rack in its own bay, level, its marker green, the forks out.
TEST_F(CargoLevelRun, Level36sPalletsStandOnTheRackInTheirBaysWithGreenMarkers) {
    const LevelRun run = PlayWithItsScript(36, 36);
    ASSERT_EQ(run.status, 0) << run.log;
    const std::string content = LevelPath(36) + "/Content/";
    for (const char* pallet : {"PalletA", "PalletB"}) {
        SCOPED_TRACE(pallet);
        const std::string bay = std::string("Bay") + pallet[6];
        EXPECT_LT(run.Apart(content + pallet, content + bay), 0.6f);
        EXPECT_NEAR(run.Object(content + pallet)["position"][1].get<float>(), 1.0f, 0.03f)
            << "on the rack's deck";
        const std::vector<float> paint = run.PaintColour(content + bay);
        ASSERT_EQ(paint.size(), 4u);
        EXPECT_NEAR(paint[0], 0, 1e-3);
        EXPECT_NEAR(paint[1], 1, 1e-3);
        EXPECT_NEAR(paint[2], 0, 1e-3);
    }
}

// The trailer arrives with its load in the bay's view; the load rode all the way.
TEST_F(CargoLevelRun, Level37sTrailerStandsInTheBayWithItsLoadInTheBaysView) {
    const LevelRun run = PlayWithItsScript(37, 38);
    ASSERT_EQ(run.status, 0) << run.log;
    const std::string content = LevelPath(37) + "/Content/";
    EXPECT_LT(run.Apart(content + "Load", content + "Bay/Inside/Drop"), 2.5f);
    EXPECT_LT(run.Apart(content + "Load", content + "Trailer"), 1.0f) << "on the trailer";
    EXPECT_GT(run.Object(content + "Load")["position"][1].get<float>(), 0.6f) << "on its bed";
    for (const char* gate : {"Checkpoint1", "Checkpoint2", "Checkpoint3"}) {
        EXPECT_FALSE(run.Active(content + gate)) << gate << " driven through";
    }
    bool bayView = false;
    for (const Json& c : run.Object(content + "Bay/View")["components"]) {
        if (c["type"] == "Camera") bayView = c["enabled"];
    }
    EXPECT_TRUE(bayView);
    EXPECT_FALSE(run.objects.contains(content + "BayArrow")) << "the help arrow went at the bay";
}

}  // namespace
}  // namespace gw::test
