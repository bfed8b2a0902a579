// The closing screen counts the stars of every level of the level list, three at most each.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "menus/closing_screen.h"
#include "platform/prefs/memory_prefs.h"
#include "platform/ui/text.h"
#include "support/test_world.h"

namespace gw::test {
namespace {

// The loader lists three levels, so the most that can be won is 3 * 3 = 9. The closing screen
// starts inactive and Show has to switch it on; its text sits below it.
constexpr const char* kScene = R"({"objects": [
    {"name": "Levels", "components": [{"type": "LevelLoader", "fields": {
        "Levels": ["Levels/L0", "Levels/L1", "Levels/L2"]}}],
     "children": [{"name": "L0"}, {"name": "L1"}, {"name": "L2"}]},
    {"name": "Closing", "active": false, "components": [{"type": "ClosingScreen", "fields": {
        "levels": "Levels", "starsText": "Closing/Stars", "starsFormat": "{stars} of {most}"}}],
     "children": [{"name": "Stars", "components": [{"type": "Text"}]}]}]})";

TEST(ClosingScreenTest, ShowsTheStarsOfEveryLevelOutOfThreeEach) {
    struct Case {
        const char* what;
        std::map<std::string, int> stars;
        const char* shown;
    };
    // The sum runs over the listed levels, with a missing key as 0 and each value held to 0..3.
    // The hand-edited store gives 3 for the 7, 0 for the -4 and 0 for the absent Star2, so 3 of 9;
    // Star3 belongs to no listed level and adds nothing.
    const Case cases[] = {
        {"none won yet", {}, "0 of 9"},
        {"every level at three", {{"Star0", 3}, {"Star1", 3}, {"Star2", 3}}, "9 of 9"},
        {"some", {{"Star0", 1}, {"Star2", 2}}, "3 of 9"},
        {"a level past the list counts nothing", {{"Star1", 2}, {"Star3", 3}}, "2 of 9"},
        {"a hand-edited store", {{"Star0", 7}, {"Star1", -4}}, "3 of 9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Declared before the world, which holds a pointer to it, so the store is destroyed after
        // the world.
        MemoryPrefs prefs;
        for (const auto& [key, value] : c.stars) prefs.SetInt(key, value);
        TestWorld world(&prefs);
        ASSERT_TRUE(world.Load(kScene));
        world.Step();
        world.Call("Closing", "ClosingScreen", "Show");
        world.Step();
        EXPECT_TRUE(world.Object("Closing").activeSelf());
        EXPECT_EQ(world.Object("Closing/Stars").GetComponent<Text>()->text, c.shown);
    }
}

}  // namespace
}  // namespace gw::test
