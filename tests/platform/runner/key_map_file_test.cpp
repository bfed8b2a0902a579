// The key map's files: the shipped actions, and the player's bindings read back as outside
// input (a refused file leaves the defaults playing, with a log line and the input's problem).

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/core/json_file.h"
#include "platform/core/load_error.h"
#include "platform/log/log.h"
#include "platform/runner/key_map_file.h"
#include "support/fifo.h"
#include "support/temp_folder.h"

namespace gw::test {
namespace {

using Json = nlohmann::json;

// Reads the shipped key actions and the player's saved bindings from files and checks the key map
// that results. Tests of the format start from Shipped(), rebind a few actions, and compare maps
// through PlayerBindingsJson, which holds only the differences from the defaults. Tests of
// InstallKeyMap go through an Input, where the finished map or the text of the problem ends up,
// and some press keys to see what they then mean. The vehicle prefabs are searched as plain text,
// so that the keys named there can be held against the driving actions.
const std::filesystem::path kShipped =
    std::filesystem::path(GW_SOURCE_DIR) / "assets" / "config" / "actions.json";

// A file that cannot be opened gives an empty string, not an error.
std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string Repeated(const std::string& text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += text;
    return out;
}

// Parses the file anew on each call, so a test can rebind its map without touching another's.
KeyMap Shipped() {
    return ParseKeyActions(ReadJsonFile(kShipped));
}

TEST(KeyMapFileTest, TheShippedActionsAreWholeAndClashFree) {
    const KeyMap map = Shipped();  // a clash among the defaults throws
    EXPECT_EQ(map.defaultContext(), "menus");
    std::set<std::string> contexts;
    for (const KeyAction& action : map.actions()) {
        SCOPED_TRACE(action.id);
        EXPECT_FALSE(action.label.empty());
        EXPECT_FALSE(action.keyboard.empty()) << "every action has a key by default";
        contexts.insert(action.context);
    }
    // Comparing whole sets catches a misspelt or additional context as well as a missing one.
    EXPECT_EQ(contexts, (std::set<std::string>{"always", "driving", "menus"}));
    const KeyAction& pause = map.actions()[static_cast<std::size_t>(map.Find("pause"))];
    EXPECT_TRUE(pause.fixed);
    EXPECT_EQ(pause.keys, *ParseKeyChord("Escape"));
    // Vectors compare in order, so Start has to come before B.
    EXPECT_EQ(pause.defaultPad, (std::vector<PadButton>{PadButton::Start, PadButton::B}));
}

// Every key the machines' parts read, alone (doors) or as a part's key with a move key, is
// an action of the driving context, so the controls screen lists it.
TEST(KeyMapFileTest, EveryKeyTheMachinesReadIsAnAction) {
    const KeyMap map = Shipped();
    std::vector<KeyChord> listed;
    for (const KeyAction& action : map.actions()) {
        // Only driving actions count: a chord listed just for the menus would not put a machine's
        // key among the driving controls.
        if (action.context == "driving") listed.push_back(action.keys);
    }
    const auto machines = std::filesystem::path(GW_SOURCE_DIR) / "assets" / "prefabs" / "vehicles";
    // Without this count the test would pass with nothing compared, for instance if the prefabs
    // wrote their fields in another way.
    int checked = 0;
    for (const auto& file : std::filesystem::directory_iterator(machines)) {
        const std::string text = ReadText(file.path());
        for (std::size_t at = text.find("\"KeyAB"); at != std::string::npos;
             at = text.find("\"KeyAB", at + 1)) {
            // "KeyAB_Arrow2": "Alpha7" and its "KeyFOR_Arrow2", "KeyBAK_Arrow2".
            const std::size_t end = text.find('"', at + 1);
            // `at` is the opening quote, and "KeyAB with that quote is 6 characters. For
            // "KeyAB_Arrow2" the closing quote is at + 13, so the suffix is the 7 characters
            // _Arrow2.
            const std::string suffix = text.substr(at + 6, end - at - 6);
            const auto value = [&](const std::string& field) {
                const std::size_t f = text.find("\"" + field + suffix + "\": \"");
                if (f == std::string::npos) return std::string();
                // The 5 is the punctuation around the name: its two quotes, the colon, the space
                // and the value's opening quote. For KeyFOR_Arrow2 the value starts 6 + 7 + 5 = 18
                // characters after f.
                const std::size_t v = f + field.size() + suffix.size() + 5;
                return text.substr(v, text.find('"', v) - v);
            };
            // Each part gives two chords, its own key with the forward key and with the back key,
            // and both need an action.
            for (const char* move : {"KeyFOR", "KeyBAK"}) {
                const auto chord = ParseKeyChord(value("KeyAB") + "+" + value(move));
                ASSERT_TRUE(chord) << file.path() << " " << move << suffix;
                EXPECT_NE(std::find(listed.begin(), listed.end(), *chord), listed.end())
                    << file.path().filename() << ": " << KeyChordName(*chord) << " has no action";
                ++checked;
            }
        }
    }
    EXPECT_GT(checked, 0);
}

TEST(KeyMapFileTest, APlayersFileRoundTripsAndAnotherBuildsActionIsIgnored) {
    KeyMap map = Shipped();
    map.BindKeyboard(static_cast<std::size_t>(map.Find("drive")), *ParseKeyChord("K"));
    map.BindPad(static_cast<std::size_t>(map.Find("horn")), PadButton::LeftStick);
    Json file = PlayerBindingsJson(map);
    EXPECT_EQ(file["version"], kKeyMapVersion);
    EXPECT_EQ(file["bindings"].size(), 2u) << "only what differs from the defaults";
    // An id that the shipped actions do not have is passed over with a log line, and the bindings
    // beside it still apply.
    file["bindings"]["crane_hook_up"] = {{"keyboard", {"Alpha1+Q"}}};
    // The letter takes two bytes in UTF-8, so this id is 200001 bytes long. The single x shifts
    // the letters to odd offsets, so a cut after an even number of bytes would split one.
    file["bindings"][("x" + Repeated("\u00e9", 100000))] = Json::object();
    KeyMap back = Shipped();
    ScopedLogCapture log;
    ApplyPlayerBindings(back, file);
    // Equal JSON shows that both rebindings came back and that the two unknown ids were not taken
    // into the map.
    EXPECT_EQ(PlayerBindingsJson(back), PlayerBindingsJson(map));
    EXPECT_TRUE(log.Contains("crane_hook_up"));
    for (const LogLine& line : log.Lines()) EXPECT_LT(line.text.size(), 400u);
}

// A bad file and the words that describe it. The words also steer the test: "a folder" and "a
// FIFO" are compared by text in the loop, so a change here has to be made there too.
struct Hostile {
    const char* what;
    std::string text;  // empty: `make` puts something else in the file's place
};

// Builds a balanced file of the given depth: Nested(2) is {"version": 1, "bindings": [[]]}.
std::string Nested(int depth) {
    return "{\"version\": 1, \"bindings\": " + std::string(depth, '[') + std::string(depth, ']') +
           "}";
}

TEST(KeyMapFileTest, AHostileFileIsRefusedWholeAndTheDefaultsPlay) {
    // The clash on K is made of two bindings that would each be valid alone, so it shows only when
    // the map is looked at as a whole. Escape and Start are refused because they belong to pause,
    // which is fixed.
    const Hostile files[] = {
        {"not JSON", "{\"version\": 1, \"bindings\": {"},
        {"not an object", "[1, 2]"},
        {"no version", R"({"bindings": {}})"},
        {"a later version", R"({"version": 2, "bindings": {}})"},
        {"a version as text", R"({"version": "1", "bindings": {}})"},
        {"a fractional version", R"({"version": 1.5, "bindings": {}})"},
        {"bindings as a list", R"({"version": 1, "bindings": []})"},
        {"an entry that is text", R"({"version": 1, "bindings": {"drive": "K"}})"},
        {"an unknown key", R"({"version": 1, "bindings": {"drive": {"keyboard": ["Kay"]}}})"},
        {"a key that is a number", R"({"version": 1, "bindings": {"drive": {"keyboard": [75]}}})"},
        {"three bindings",
         R"({"version": 1, "bindings": {"drive": {"keyboard": ["K", "L", "M"]}}})"},
        {"an unknown button", R"({"version": 1, "bindings": {"drive": {"pad": ["Z"]}}})"},
        {"a field that is no binding", R"({"version": 1, "bindings": {"drive": {"keys": "K"}}})"},
        {"Escape taken", R"({"version": 1, "bindings": {"drive": {"keyboard": ["Escape"]}}})"},
        {"Start taken", R"({"version": 1, "bindings": {"horn": {"pad": ["Start"]}}})"},
        {"pause moved", R"({"version": 1, "bindings": {"pause": {"keyboard": ["P"]}}})"},
        {"two actions on K",
         R"({"version": 1, "bindings": {"drive": {"keyboard": ["K"]}, "brake": {"keyboard": ["K"]}}})"},
        {"a long name that is no binding", "{\"version\": 1, \"bindings\": {\"drive\": {\"" +
                                               ("x" + Repeated("\u00e9", 100000)) + "\": []}}}"},
        {"a number too large", R"({"version": 1e999, "bindings": {}})"},
        {"nested too deep", Nested(300)},
        {"a folder", ""},
        {"a FIFO", ""},
    };
    for (const Hostile& c : files) {
        SCOPED_TRACE(c.what);
        TempFolder dir;
        const auto file = dir / kKeyMapFileName;
        if (std::string(c.what) == "a folder") {
            // Makes the parent too, so a folder that is not empty stands under the file's name.
            std::filesystem::create_directories(file / "inside");
        } else if (std::string(c.what) == "a FIFO") {
            MakeFifo(file);
        } else {
            dir.Write(kKeyMapFileName, c.text);
        }
        Input input;
        ScopedLogCapture log;
        // Opening a FIFO to read can wait for a writer, so the installation runs inside the FIFO
        // helper. The other cases take the same way.
        ReadFromFifo(file, [&] {
            InstallKeyMap(input, kShipped, file);
            return 0;
        });
        ASSERT_NE(input.keyMap(), nullptr);
        // Refused whole means that no binding from the file stays, not even a valid one that stood
        // beside the bad one.
        EXPECT_TRUE(input.keyMap()->AllDefault());
        EXPECT_FALSE(input.keyMapProblem().empty());
        // One case carries a name of 200001 bytes, which must not be quoted in full.
        EXPECT_LT(input.keyMapProblem().size(), 400u) << "the notice stays one short line";
        EXPECT_TRUE(log.Contains("is refused, the default controls play"));
        // The defaults play: Escape pauses, the arrow drives.
        int canvas = 0;
        // The shipped default context is "menus", so the driving context has to be entered before
        // W can drive.
        input.EnterKeyContext(&canvas, "driving");
        input.SetKeyState(KeyCode::Escape, true);
        input.SetKeyState(KeyCode::W, true);
        // The key states set above become this frame's readings here, so the checks have to come
        // after it.
        input.BeginFrame();
        EXPECT_TRUE(input.GetKeyDown(KeyCode::Escape));
        // The key pressed is W, but what the game reads is UpArrow: the key map turns the bound
        // key into the action's own.
        EXPECT_TRUE(input.GetKey(KeyCode::UpArrow));
    }
}

TEST(KeyMapFileTest, SavingWritesTheFileAndTheDefaultsRemoveIt) {
    TempFolder dir;
    const auto file = dir / kKeyMapFileName;
    KeyMap map = Shipped();
    // Having nothing to write counts as success.
    EXPECT_TRUE(SavePlayerKeyMap(map, file));
    EXPECT_FALSE(std::filesystem::exists(file)) << "the defaults need no file";
    map.BindKeyboard(static_cast<std::size_t>(map.Find("boom_up")), *ParseKeyChord("J"));
    ASSERT_TRUE(SavePlayerKeyMap(map, file));
    // No file of this name may stay in the folder after a save.
    EXPECT_FALSE(std::filesystem::exists(dir / "controls.json.new"));
    Input input;
    InstallKeyMap(input, kShipped, file);
    ASSERT_NE(input.keyMap(), nullptr);
    EXPECT_TRUE(input.keyMapProblem().empty());
    // A fresh Input that has only the file to go by ends up with the same bindings.
    EXPECT_EQ(PlayerBindingsJson(*input.keyMap()), PlayerBindingsJson(map));
    map.RestoreDefaults();
    EXPECT_TRUE(SavePlayerKeyMap(map, file));
    // Going back to the defaults has to delete the earlier file, or the next start would bring the
    // old binding back.
    EXPECT_FALSE(std::filesystem::exists(file));
}

TEST(KeyMapFileTest, UnusableActionsLeaveEveryKeyItsOwnMeaning) {
    TempFolder dir;
    // The file is valid JSON, but its one action has nothing except an id.
    dir.Write("actions.json", R"({"defaultContext": "menus", "actions": [{"id": "a"}]})");
    Input input;
    ScopedLogCapture log;
    InstallKeyMap(input, dir / "actions.json", {});
    EXPECT_EQ(input.keyMap(), nullptr);
    EXPECT_TRUE(log.Contains("keys keep their own meaning"));
    input.SetKeyState(KeyCode::W, true);
    input.BeginFrame();
    // With no key map W reads as W, not as the UpArrow that the shipped driving actions make of
    // it.
    EXPECT_TRUE(input.GetKey(KeyCode::W));
}

}  // namespace
}  // namespace gw::test
