// The crane's levels won by play through the real executable, each with its scenario script
// in tests/scenario/levels (keys and the arm panel's controls, no teleports):
// - 34: the crane drives to its stand, lowers its legs, luffs up and reaches out; it slews
//   right to the crate, hooks it, swings it onto the platform ahead and lets it go, then
//   takes the brick pallet on its left the same way, with the keys alone.
// - 35: the same stand further west, worked from the arm panel: the pipe bundle on the left
//   goes onto the flatbed ahead, the brick pallet on the right onto the dock behind.
// The last piece of each is "kargo2": its delivery switches the controls off.

#include <gtest/gtest.h>

#include <fstream>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "level_script_run.h"
#include "shipped_world.h"

namespace gw::test {
namespace {

struct Delivery {
    std::string load;  // below Levels/LevelN/Content
    std::string goal;
    float top;    // the height of what the load stands on
    float reach;  // how far from its goal's middle it may stand, metres
};

struct CraneLevelCase {
    int level;
    double seconds;
    std::vector<Delivery> deliveries;
};

void PrintTo(const CraneLevelCase& c, std::ostream* out) {
    *out << "level " << c.level;
}

const CraneLevelCase kLevels[] = {
    {34, 76, {{"Crate", "Goal", 1.0f, 1.9f}, {"Bricks", "Goal", 1.0f, 1.9f}}},
    {35, 78, {{"Pipes", "GoalFlatbed", 1.3f, 2.7f}, {"Bricks", "GoalDock", 1.0f, 1.9f}}},
};

// The pieces' lines in the log, in the order they came.
std::vector<std::string> HookLines(const std::string& log) {
    std::vector<std::string> lines;
    for (size_t at = log.find("CraneHook: "); at != std::string::npos;
         at = log.find("CraneHook: ", at + 1)) {
        lines.push_back(log.substr(at, log.find('\n', at) - at));
    }
    return lines;
}

class CraneLevelsTest : public CargoLevelRun,
                        public ::testing::WithParamInterface<CraneLevelCase> {};

TEST_P(CraneLevelsTest, TheScriptLiftsEveryLoadIntoPlaceAndWinsTheLevel) {
    const CraneLevelCase& c = GetParam();
    const LevelRun run = PlayWithItsScript(c.level, c.seconds);
    ASSERT_EQ(run.status, 0) << run.log;

    EXPECT_TRUE(run.Active("Canvas/FinishMenu"));
    EXPECT_FALSE(run.Active("Canvas/FailedMenu"));
    // The "kargo2" piece completed the goal: the driving and the crane's controls are off.
    EXPECT_FALSE(run.Active("Canvas/Controls"));
    EXPECT_FALSE(run.Active("Canvas/Controls/Machine/ArmPanel/crane"));
    // Each load counted once, in order, and the level completed once, by the last.
    const size_t first = run.log.find("Kargo Bırakıldı1");
    const size_t second = run.log.find("Kargo Bırakıldı2");
    ASSERT_NE(first, std::string::npos);
    ASSERT_NE(second, std::string::npos);
    EXPECT_LT(first, second);
    EXPECT_EQ(run.log.find("Kargo Bırakıldı3"), std::string::npos);
    const size_t won = run.log.find("Level Tamamlandı");
    ASSERT_NE(won, std::string::npos);
    EXPECT_GT(won, second);
    EXPECT_EQ(run.log.find("Level Tamamlandı", won + 1), std::string::npos);

    // The hook took each load off the ground in turn; the first it let go on its goal.
    const std::string content = LevelPath(c.level) + "/Content/";
    const std::string hook = "CraneHook: " + content + "Crane/Hook ";
    const std::vector<std::string> expected = {hook + "took " + content + c.deliveries[0].load,
                                               hook + "let go of " + content + c.deliveries[0].load,
                                               hook + "took " + content + c.deliveries[1].load};
    const std::vector<std::string> lines = HookLines(run.log);
    ASSERT_GE(lines.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 3), expected);
    for (const Delivery& d : c.deliveries) {
        EXPECT_LT(run.Apart(content + d.load, content + d.goal), d.reach) << d.load;
        const float y = run.Object(content + d.load)["position"][1];
        EXPECT_NEAR(y, d.top, 0.15f) << d.load << " stands on its goal, lifted there";
    }

    // What a parking win writes: three stars for no hits, the award, the next level open.
    EXPECT_EQ(run.ints[LevelKey(keys::kStar, c.level)], 3);
    EXPECT_EQ(run.ints[keys::kHighestLevel], c.level + 2);
    EXPECT_GT(run.ints[keys::kCoins], 1400) << "the fresh install's 1400 and the award";
    EXPECT_FALSE(run.ints.contains(keys::kTotalCollisions)) << "the script hit something";
}

INSTANTIATE_TEST_SUITE_P(Levels, CraneLevelsTest, ::testing::ValuesIn(kLevels),
                         [](const auto& info) {
                             return "Level" + std::to_string(info.param.level);
                         });

float Field(const LevelRun& run, const std::string& path, const std::string& type,
            const std::string& field) {
    for (const Json& component : run.Object(path)["components"]) {
        if (component["type"] == type) return component["fields"][field];
    }
    throw std::runtime_error("no " + type + " on " + path);
}

// The crane's view on both levels: the preset's height and pitch, and its distance set on the
// pause panel's sliders, which keep working from there.
TEST_F(CargoLevelRun, TheCraneLevelsOpenOnTheCranesViewAndThePauseSlidersMoveIt) {
    for (int level : {34, 35}) {
        SCOPED_TRACE(level);
        const LevelRun start = PlayWithItsScript(level, 1);
        ASSERT_EQ(start.status, 0) << start.log;
        EXPECT_FLOAT_EQ(Field(start, "Cameras/Follow", "FollowCamera", "distance"), 18);
        EXPECT_FLOAT_EQ(Field(start, "Cameras/Follow", "FollowCamera", "height"), 7);
        EXPECT_FLOAT_EQ(Field(start, "Cameras/Follow", "FollowCamera", "pitch"), 12.2f);
        EXPECT_FLOAT_EQ(Field(start, "Canvas/PauseMenu/Distance", "Slider", "value"), 18);
        EXPECT_FLOAT_EQ(Field(start, "Canvas/PauseMenu/Height", "Slider", "value"), 7);

        // The player pauses and moves both sliders as the pause panel's keys do.
        std::ofstream(Path("sliders.json")) << R"({"steps": [
            {"at": 1.5, "key_down": "Escape"}, {"at": 1.6, "key_up": "Escape"},
            {"at": 2.0, "call": "Canvas/PauseMenu/Distance", "component": "Slider", "op": "SetValue", "arg": 11},
            {"at": 2.0, "call": "Canvas/PauseMenu/Height", "component": "Slider", "op": "SetValue", "arg": 5.5},
            {"at": 2.2, "key_down": "Return"}, {"at": 2.3, "key_up": "Return"}]})";
        ASSERT_EQ(Execute("--scene insaat --level " + std::to_string(level) +
                          " --seconds 3 --script " + Path("sliders.json")),
                  0);
        LevelRun moved;
        const Json scene = Json::parse(dir.Read("scene.json"));
        for (const Json& object : scene["objects"]) moved.objects[object["path"]] = object;
        EXPECT_FLOAT_EQ(Field(moved, "Cameras/Follow", "FollowCamera", "distance"), 11);
        EXPECT_FLOAT_EQ(Field(moved, "Cameras/Follow", "FollowCamera", "height"), 5.5f);
        EXPECT_FLOAT_EQ(Field(moved, "Cameras/Follow", "FollowCamera", "pitch"), 12.2f);
    }
}

}  // namespace
}  // namespace gw::test
