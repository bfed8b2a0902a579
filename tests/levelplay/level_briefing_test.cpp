// The level's texts: the help overlay, the goal banner and the finish panel's title say what
// the level list gives the level shown, and keep the scene's own where it gives nothing.

#include <gtest/gtest.h>

#include <string>

#include "platform/prefs/memory_prefs.h"
#include "platform/ui/text.h"
#include "support/test_world.h"

namespace gw::test {
namespace {

constexpr const char* kLevelList = R"({
    "kinds": {"parking": {"helpTitle": "HOW TO PARK", "help": "Park it.", "goal": "Park",
                          "finishTitle": "PARKED!"},
              "cargo": {"helpTitle": "HOW TO DELIVER", "help": "Bring the loads in.",
                        "goal": "Bring the loads in", "finishTitle": "DELIVERED!"}},
    "levels": [{"kind": "parking"}, {"kind": "cargo", "goal": "Push the crate in", "keys": "1 blade"},
               {"kind": "route"}]})";

constexpr const char* kScene = R"({"objects": [
    {"name": "Levels", "components": [{"type": "LevelBriefing", "fields": {
        "helpTitle": "Help/Title", "helpBody": "Help/Body", "goal": "Fade/Goal",
        "finishTitle": "Finish/Title", "helpKeys": "Help/Keys", "help": "Help"}}]},
    {"name": "Help", "active": false, "children": [
        {"name": "Title", "components": [{"type": "Text", "fields": {"text": "HOW TO PLAY"}}]},
        {"name": "Body", "components": [{"type": "Text", "fields": {"text": ""}}]},
        {"name": "Keys", "components": [{"type": "Text", "fields": {"text": "1 loader arm"}}]}]},
    {"name": "Fade", "children": [
        {"name": "Goal", "components": [{"type": "Text", "fields": {"text": ""}}]}]},
    {"name": "Finish", "active": false, "children": [
        {"name": "Title", "components": [{"type": "Text", "fields": {"text": "WELL DONE!"}}]}]}]})";

struct Shown {
    std::string helpTitle, help, goal, finishTitle, keys = "1 loader arm";
    bool operator==(const Shown&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Shown& s) {
    return out << s.helpTitle << " | " << s.help << " | " << s.goal << " | " << s.finishTitle
               << " | " << s.keys;
}

// The texts on show after the first frame of level `level`.
Shown ShownFor(int level, const char* levelList) {
    MemoryPrefs prefs;
    prefs.SetInt("TruckLevelID", level);
    TestWorld world(&prefs);
    if (levelList) world.assets.Write("config/levels.json", levelList);
    EXPECT_TRUE(world.Load(kScene));
    world.Step();
    auto text = [&](const char* path) { return world.Object(path).GetComponent<Text>()->text; };
    return {text("Help/Title"), text("Help/Body"), text("Fade/Goal"), text("Finish/Title"),
            text("Help/Keys")};
}

TEST(LevelBriefingTest, TheLevelShownTellsWhatItsKindAsksAndItsOwnGoal) {
    struct Case {
        const char* what;
        int level;
        const char* levelList;
        Shown shown;
    };
    const Shown scene{"HOW TO PLAY", "", "", "WELL DONE!"};
    const Case cases[] = {
        {"a parking level", 0, kLevelList, {"HOW TO PARK", "Park it.", "Park", "PARKED!"}},
        {"a cargo level with its own goal and the keys of its own machine",
         1,
         kLevelList,
         {"HOW TO DELIVER", "Bring the loads in.", "Push the crate in", "DELIVERED!", "1 blade"}},
        {"a kind the list gives no texts", 2, kLevelList, scene},
        {"a level past the list", 7, kLevelList, scene},
        {"no level list", 1, nullptr, scene},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ShownFor(c.level, c.levelList), c.shown);
    }
}

// The first play of the first level opens the help by itself once the level has faded in,
// and only that once: the store remembers it.
TEST(LevelBriefingTest, TheFirstPlayOfTheFirstLevelOpensTheHelpOnce) {
    struct Case {
        const char* what;
        int level;
        int helpSeen;  // stored before
        bool opens;
    };
    const Case cases[] = {
        {"first level, first play", 0, 0, true},
        {"first level again", 0, 3, false},
        {"another level", 1, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MemoryPrefs prefs;
        prefs.SetInt("TruckLevelID", c.level);
        if (c.helpSeen) prefs.SetInt("HelpSeen", c.helpSeen);
        TestWorld world(&prefs);
        ASSERT_TRUE(world.Load(kScene));
        world.Step(50);
        EXPECT_FALSE(world.Object("Help").activeSelf()) << "not over the fade-in";
        world.Step(30);
        EXPECT_EQ(world.Object("Help").activeSelf(), c.opens);
        EXPECT_EQ(prefs.GetInt("HelpSeen"), c.opens ? 3 : c.helpSeen);
    }
}

}  // namespace
}  // namespace gw::test
