// Ads and services through the real executable: a level loop played through Continue and
// SKIP with the local ad network filling every load, none, or failing with an error code,
// and what the analytics and attribution outboxes hold afterwards; push messages and the
// token from the data folder's inbox.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/prefs/sqlite_prefs.h"
#include "platform/sdk/json_lines.h"
#include "support/temp_folder.h"

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

namespace gw::test {
namespace {

// Plays whole sessions of the executable, headless and on a scripted timeline, and checks the
// traces they leave: exit status, log, saved level number and the two JSON-lines outboxes. A test
// first puts what the run should find (levels passed, a push inbox) into the data folder, then
// calls Play, which writes the script, runs the command and returns a CliRun; Outbox and Lines
// read the outboxes from that same folder afterwards. LevelLoop supplies the steps shared by the
// filled and the unfilled ad runs, so those differ only in their flags. levelId stays -1 unless
// the run ended with status 0.
struct CliRun {
    int status = -1;
    std::string log;
    int levelId = -1;
};

class AdsCliTest : public ::testing::Test {
  protected:
    // The steps are JSON objects already joined by commas, and an empty string gives a script with
    // no steps. Both output streams are thrown away, so whatever a test wants to see has to come
    // from the log, the dump of the preferences or the data folder.
    CliRun Play(const std::string& args, const std::string& steps) {
        dir.Write("script.json", R"({"steps": [)" + steps + "]}");
        const std::string command = std::string(GW_EXECUTABLE) + " --headless --data-dir " +
                                    Path("data") + " --log " + Path("log.txt") + " --dump-prefs " +
                                    Path("prefs.json") + " --script " + Path("script.json") + " " +
                                    args + " 2>/dev/null >/dev/null";
        const int raw = std::system(command.c_str());
        CliRun run;
        // std::system returns a wait status, not the exit code, so the code has to be taken out of
        // it; -1 stands for a shell that did not exit normally.
        run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        run.log = Read("log.txt");
        // The dump is parsed only after a clean end, because parse throws on text that is not
        // whole JSON and would hide the status the test wants to report.
        if (run.status == 0) {
            run.levelId =
                nlohmann::json::parse(Read("prefs.json"))["ints"].value("TruckLevelID", -1);
        }
        return run;
    }
    // A player past the first levels, to whom the interstitial cap lets ads show.
    void HavePlayedLevels(int levels) {
        // SQLite creates a missing database file but not its folder. The SqlitePrefs is a
        // temporary, gone at the end of its statement, so it no longer holds the file when Play
        // starts the program.
        std::filesystem::create_directories(dir.Path() / "data");
        SqlitePrefs(dir.Path() / "data" / "prefs.db").SetInt("TotalPassed", levels);
    }
    // The value of one field of every line of an outbox that has it, in order.
    std::vector<std::string> Outbox(const std::string& name, const std::string& field) {
        // Values are kept as JSON text, so a string comes back with its quotes: USD is compared as
        // "\"USD\"". Lines without the field are skipped, so the result can be shorter than the
        // outbox.
        std::vector<std::string> values;
        for (const auto& line : ReadJsonLines(dir.Path() / "data" / name)) {
            if (line.contains(field)) values.push_back(line[field].dump());
        }
        return values;
    }
    std::vector<nlohmann::ordered_json> Lines(const std::string& name) {
        return ReadJsonLines(dir.Path() / "data" / name);
    }
    std::string Read(const std::string& name) const { return dir.Read(name); }
    std::string Path(const std::string& name) { return (dir.Path() / name).string(); }

    TempFolder dir;
};

// The action is the inside of a JSON object without its braces: At(0.5, R"("click": "X")") gives
// {"at": 0.500000, "click": "X"}.
std::string At(double at, const std::string& action) {
    return R"({"at": )" + std::to_string(at) + ", " + action + "}";
}

// Level 3 parked at once: its finish panel is up from about 5 s and Continue plays level 4,
// whose four cones the machine is put onto until the failure panel opens; there SKIP asks
// for a rewarded ad, which plays level 5 once watched.
std::string LevelLoop() {
    std::string steps =
        At(0.5, R"("teleport": "#Player", "to": "Levels/Level3/ParkingPlace/Spot")") + ", " +
        At(5.5, R"("click": "Canvas/FinishMenu/Continue")");
    // The cones are visited at 6.5, 7.0, 7.5 and 8.0 s, after the Continue click at 5.5 s has had
    // time to bring in level 4 and before SKIP is clicked at 8.8 s. The last raw string is just
    // the quote that closes the path after the cone's number.
    for (int cone = 1; cone <= 4; ++cone) {
        steps += ", " + At(6.0 + 0.5 * cone,
                           R"("teleport": "#Player", "to": "Levels/Level4/Obstacles/Cone)" +
                               std::to_string(cone) + R"(")");
    }
    return steps + ", " + At(8.8, R"("click": "Canvas/FailedMenu/Skip")");
}

TEST_F(AdsCliTest, EveryLoadFilledShowsBothAdsAndReportsEachImpressionTwice) {
    HavePlayedLevels(5);
    // Twelve seconds leave about three after the SKIP click for the rewarded ad to be watched
    // through and its reward to move the saved level from 4 to 5.
    const CliRun run = Play("--scene insaat --level 3 --seconds 12 --ads-fill 1", LevelLoop());
    ASSERT_EQ(run.status, 0) << run.log;
    EXPECT_EQ(run.levelId, 5) << "Continue, then the reward of the skip";
    EXPECT_THAT(run.log, HasSubstr("AdsManager: interstitial requested, showing it"));
    EXPECT_THAT(run.log, HasSubstr("Banner ad loaded"));

    // The banner's impression, the interstitial and the rewarded ad, each in both outboxes.
    const std::vector<nlohmann::ordered_json> events = Lines("analytics-outbox.jsonl");
    ASSERT_EQ(events.size(), 3u);
    std::vector<std::string> formats, units;
    for (const auto& event : events) {
        EXPECT_EQ(event["event"], "ad_impression");
        std::vector<std::string> names;
        for (const auto& p : event["parameters"]) names.push_back(p["name"]);
        // The order counts as well as the names: the checks below pick the unit, format, value and
        // currency by their position, 2 to 5.
        EXPECT_THAT(names, ElementsAre("ad_platform", "ad_source", "ad_unit_name", "ad_format",
                                       "value", "currency"));
        // The value has to be written as a JSON number with a fraction or exponent; a string or a
        // plain integer would fail here.
        EXPECT_TRUE(event["parameters"][4]["value"].is_number_float());
        EXPECT_EQ(event["parameters"][5]["value"], "USD");
        formats.push_back(event["parameters"][3]["value"]);
        units.push_back(event["parameters"][2]["value"]);
    }
    EXPECT_THAT(formats, ElementsAre("BANNER", "INTER", "REWARDED"));
    // The unit names are dumped to JSON text to match the quoted form Outbox returns. Comparing
    // them in order ties each attribution line to the analytics event of the same ad.
    EXPECT_THAT(Outbox("attribution-outbox.jsonl", "adRevenueUnit"),
                ElementsAreArray({nlohmann::json(units[0]).dump(), nlohmann::json(units[1]).dump(),
                                  nlohmann::json(units[2]).dump()}));
    EXPECT_THAT(Outbox("attribution-outbox.jsonl", "currency"),
                ElementsAre("\"USD\"", "\"USD\"", "\"USD\""));
}

// The code is the error name expected in both the banner's and the interstitial's log line,
// whichever flag brought the failure about.
struct NoFillCase {
    const char* name;
    const char* flags;
    const char* code;
};

// GoogleTest finds this by argument lookup and prints the case's name in place of the struct's raw
// bytes.
void PrintTo(const NoFillCase& c, std::ostream* os) {
    *os << c.name;
}

class AdsCliNoFill : public AdsCliTest, public ::testing::WithParamInterface<NoFillCase> {};

TEST_P(AdsCliNoFill, TheLoopGoesOnWithoutAdsAndNothingIsReported) {
    const NoFillCase& c = GetParam();
    HavePlayedLevels(5);
    const CliRun run =
        Play(std::string("--scene insaat --level 3 --seconds 12 ") + c.flags, LevelLoop());
    ASSERT_EQ(run.status, 0) << run.log;
    EXPECT_EQ(run.levelId, 4) << "Continue still plays the next level; the skip has no ad";
    EXPECT_THAT(run.log,
                HasSubstr(std::string("Banner ad failed to load with error code: ") + c.code));
    EXPECT_THAT(run.log, HasSubstr(std::string("interstitial failed to load (") + c.code +
                                   "), retrying in 2 s"));
    EXPECT_THAT(run.log, HasSubstr("AdsManager: interstitial requested, none ready"));
    EXPECT_THAT(run.log, Not(HasSubstr("levelsuan5")));
    EXPECT_THAT(Lines("analytics-outbox.jsonl"), IsEmpty());
    EXPECT_THAT(Lines("attribution-outbox.jsonl"), IsEmpty());
}

// The generator's names become part of the test names, so each must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Flags, AdsCliNoFill,
                         ::testing::Values(NoFillCase{"FillNone", "--ads-fill 0", "NoFill"},
                                           NoFillCase{"FailWithACode", "--ads-fail NetworkTimeout",
                                                      "NetworkTimeout"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdsCliTest, ABadErrorCodeIsABadArgument) {
    EXPECT_EQ(Play("--seconds 0.1 --ads-fail Sometimes", "").status, 2);
}

TEST_F(AdsCliTest, PushMessagesAndTheTokenComeFromTheInboxAndTheTokenIsNeverWrittenWhole) {
    const std::string token = "inbox-token-6b1f0e2d9c8a7f6e5d4c";
    dir.Write("data/push-inbox.jsonl", R"({"from": "news", "body": "New levels"})"
                                       "\n"
                                       R"({"token": ")" +
                                           token + "\"}\n");
    // The inbox is already in the data folder when the program starts. Only the first six
    // characters of the token may appear, followed by an ellipsis, in the log and in the
    // attribution outbox alike.
    const CliRun run = Play("--scene giris --seconds 4", "");
    ASSERT_EQ(run.status, 0) << run.log;
    EXPECT_THAT(run.log, HasSubstr("Received a new message from: news"));
    EXPECT_THAT(run.log, HasSubstr("Received Registration Token: inbox-…"));
    EXPECT_THAT(run.log, HasSubstr("Local push notifications started"));
    EXPECT_THAT(run.log, Not(HasSubstr(token)));
    EXPECT_THAT(run.log, Not(HasSubstr("local-push-app-id")));
    EXPECT_THAT(Outbox("attribution-outbox.jsonl", "token"), ElementsAre("\"inbox-…\""));
}

// The sender is outside text: a line break in it is written escaped, never as a line of its own.
TEST_F(AdsCliTest, APushMessageCannotWriteALineOfItsOwnIntoTheLog) {
    // Inside the raw string \n and \r are two characters each, JSON escapes that become real line
    // breaks only when the program parses the message. The ordinary "\n" after it ends the inbox
    // line.
    dir.Write("data/push-inbox.jsonl",
              R"({"from": "news\n[error] progress not saved: FORGED\r\n", "body": "x"})"
              "\n");
    const CliRun run = Play("--scene giris --seconds 4", "");
    ASSERT_EQ(run.status, 0) << run.log;
    EXPECT_THAT(run.log, HasSubstr("Received a new message from: news\\x0a[error] progress not "
                                   "saved: FORGED\\x0d\\x0a\n"));
    // The break put in front of the log lets the pattern also catch a forged line at the very
    // start.
    EXPECT_THAT("\n" + run.log, Not(HasSubstr("\n[error] progress not saved: FORGED")));
}

// The flag's token is shortened in the log just like one from the inbox: six characters, then the
// ellipsis.
TEST_F(AdsCliTest, TheTokenFlagIsHandedOutAsTheDevicesToken) {
    const CliRun run = Play("--scene giris --seconds 4 --push-token flag-token-0123456789", "");
    ASSERT_EQ(run.status, 0) << run.log;
    EXPECT_THAT(run.log, HasSubstr("Received Registration Token: flag-t…"));
    EXPECT_THAT(run.log, Not(HasSubstr("flag-token-0123456789")));
}

}  // namespace
}  // namespace gw::test
