// The level list: which kind each level is and the texts it shows, as the level selection
// and the level scene read it from assets/config/levels.json.

#include <gtest/gtest.h>

#include <string>

#include "levelplay/level_catalogue.h"
#include "platform/core/assets.h"
#include "platform/core/load_error.h"
#include "platform/log/log.h"
#include "support/temp_folder.h"

namespace gw::test {
namespace {

// The JSON is parsed before the catalogue sees it, and malformed text throws the JSON library's
// own exception, not a LoadError. The texts given here must therefore be well formed, so that a
// fault comes from the catalogue's own checks.
LevelCatalogue Parse(const char* text) {
    return LevelCatalogue::Parse(nlohmann::json::parse(text));
}

// The fallback works text by text. The cargo level gives only a goal, so "Push the crate in"
// replaces the kind's goal while its help, help title and finish title still come from the kind.
TEST(LevelCatalogueTest, ALevelTakesItsKindsTextsUnlessItGivesItsOwn) {
    const LevelCatalogue catalogue = Parse(R"({
        "kinds": {"cargo": {"helpTitle": "HOW TO DELIVER", "help": "Bring them in.",
                            "goal": "Bring the loads in", "finishTitle": "DELIVERED!"},
                  "route": {"goal": "Drive the route"}},
        "levels": [{"kind": "parking"},
                   {"kind": "cargo", "goal": "Push the crate in"},
                   {"kind": "route", "help": "Follow the lights."}]})");
    ASSERT_EQ(catalogue.size(), 3);
    const LevelEntry parking = catalogue.At(0);
    EXPECT_EQ(parking.kind, LevelKind::Parking);
    EXPECT_EQ(parking.texts.goal, "") << "a kind the file leaves out gives no texts";
    const LevelEntry cargo = catalogue.At(1);
    EXPECT_EQ(cargo.kind, LevelKind::Cargo);
    EXPECT_EQ(cargo.texts.goal, "Push the crate in");
    EXPECT_EQ(cargo.texts.help, "Bring them in.");
    EXPECT_EQ(cargo.texts.helpTitle, "HOW TO DELIVER");
    EXPECT_EQ(cargo.texts.finishTitle, "DELIVERED!");
    const LevelEntry route = catalogue.At(2);
    EXPECT_EQ(route.kind, LevelKind::Route);
    EXPECT_EQ(route.texts.goal, "Drive the route");
    EXPECT_EQ(route.texts.help, "Follow the lights.");
    // An index outside the list yields a parking entry without a goal instead of throwing. With
    // three levels, 3 is the first index past the end, and -1 and 400 stand for a stored level
    // number that fits no list.
    for (int level : {-1, 3, 400}) {
        EXPECT_EQ(catalogue.At(level).kind, LevelKind::Parking) << level;
        EXPECT_EQ(catalogue.At(level).texts.goal, "") << level;
    }
}

TEST(LevelCatalogueTest, AFaultyListNamesTheEntry) {
    // The fault is a piece of the expected message, not the whole of it, so the wording around it
    // may change while the place and the reason must stay. Indices in the messages count from
    // zero: levels[1] is the second level.
    struct Case {
        const char* json;
        const char* fault;
    };
    const Case cases[] = {
        {R"([])", "one object"},
        {R"({"kinds": {}})", "levels"},
        {R"({"levels": [{"goal": "no kind"}]})", "levels[0]: a level names its kind"},
        {R"({"levels": [{"kind": "parking"}, {"kind": "carg"}]})",
         "levels[1]: kind \"carg\" is none of parking, cargo, route"},
        {R"({"levels": [{"kind": "cargo", "gaol": "x"}]})", "levels[0]: unknown key \"gaol\""},
        {R"({"levels": [{"kind": "cargo", "goal": 3}]})", "levels[0].goal: expected a string"},
        {R"({"kinds": {"dozer": {}}, "levels": []})", "kinds: kind \"dozer\""},
        {R"({"kinds": {"cargo": {"help": ["a"]}}, "levels": []})", "kinds.cargo.help"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        try {
            Parse(c.json);
            // Reached only when Parse returns normally. An exception other than LoadError is not
            // caught here and fails the test as well.
            ADD_FAILURE() << "accepted";
        } catch (const LoadError& e) {
            EXPECT_NE(std::string(e.what()).find(c.fault), std::string::npos) << e.what();
        }
    }
}

TEST(LevelCatalogueTest, AMissingOrBrokenFileIsLoggedAndEveryLevelPlaysAsParking) {
    for (const char* file : {"", "{\"levels\": [{\"kind\": \"cargo\"},"}) {
        SCOPED_TRACE(file);
        TempFolder folder;
        // An empty entry writes nothing, which gives the case of the missing file; the other entry
        // is cut off in the middle of the array.
        if (*file) folder.Write("config/levels.json", file);
        // The capture has to exist before Load runs, since the count below expects exactly the one
        // line that Load writes.
        ScopedLogCapture log;
        const LevelCatalogue catalogue = LevelCatalogue::Load(AssetLibrary(folder.Path()));
        EXPECT_EQ(catalogue.size(), 0);
        EXPECT_EQ(catalogue.At(0).kind, LevelKind::Parking);
        EXPECT_TRUE(log.Contains("the level list")) << "one line says the list is unusable";
        EXPECT_EQ(log.Lines().size(), 1u);
    }
}

// The 24 parking levels come first; the cargo and route levels follow, each with every text.
TEST(LevelCatalogueTest, TheShippedListHoldsTheParkingLevelsThenTheCargoAndRouteLevels) {
    // This reads the real assets folder of the source tree, so adding, removing or reordering
    // shipped levels means changing the count and the index ranges below.
    const LevelCatalogue catalogue =
        LevelCatalogue::Load(AssetLibrary(std::filesystem::path(GW_SOURCE_DIR) / "assets"));
    ASSERT_EQ(catalogue.size(), 38);
    for (int level = 0; level < catalogue.size(); ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        const LevelEntry entry = catalogue.At(level);
        // The machines' levels close the list: a towing route last.
        const LevelKind expected = level < 24                                  ? LevelKind::Parking
                                   : level < 30 || (level >= 32 && level < 37) ? LevelKind::Cargo
                                                                               : LevelKind::Route;
        // By index, 0 to 23 are parking, 24 to 29 cargo, 30 and 31 route, 32 to 36 cargo, and 37
        // is a route again.
        EXPECT_EQ(entry.kind, expected);
        for (const std::string* text : {&entry.texts.helpTitle, &entry.texts.help,
                                        &entry.texts.goal, &entry.texts.finishTitle}) {
            EXPECT_FALSE(text->empty());
        }
    }
    EXPECT_NE(catalogue.At(24).texts.goal, catalogue.At(25).texts.goal)
        << "each new level states its own goal";
}

}  // namespace
}  // namespace gw::test
