// A prefab or material that is first loaded during play, through the real executable on a
// copy of the shipped assets with one file spoilt: the run ends as a scene that cannot be
// loaded does, with one line naming the file, the object and the field, and status 3.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "support/temp_folder.h"

using ::testing::HasSubstr;

namespace gw::test {
namespace {

// Spoils one file in a private copy of the assets, runs the executable on that copy and checks
// that it stops with status 3 and tells where the fault lies, both on its error output and in its
// log. For each Case the test clears the previous round, then SpoilCopy makes the damaged copy,
// and only then does Run start the program, pointed at the copy through GROUNDWORK_ASSETS.
struct Spoil {
    const char* file;  // below the assets folder
    std::string from;  // the first place of this text is replaced; empty: the whole file
    std::string to;
};

// Each text in named is searched for by itself, so neither their order nor the words between them
// matter. The file spoilt need not be the only one named: the mirror material's fault is reported
// with the prefab that uses it.
struct Case {
    const char* what;
    Spoil spoil;
    std::string args;
    std::string script;  // steps, as JSON; empty for none
    std::vector<std::string> named;
};

class BrokenAssetsCliTest : public ::testing::Test {
  protected:
    // Returns nothing because ASSERT_NE can only be used in a void function. The assertion catches
    // a shipped file that no longer holds the text to be replaced, which would otherwise leave the
    // copy undamaged.
    void SpoilCopy(const Spoil& spoil) {
        std::filesystem::copy(Engine::DefaultAssetsRoot(), dir / "assets",
                              std::filesystem::copy_options::recursive);
        const std::string relative = std::string("assets/") + spoil.file;
        std::string text = dir.Read(relative);
        if (!spoil.from.empty()) {
            const size_t at = text.find(spoil.from);
            ASSERT_NE(at, std::string::npos) << spoil.file << " has no " << spoil.from;
            text.replace(at, spoil.from.size(), spoil.to);
        } else {
            text = spoil.to;
        }
        dir.Write(relative, text);
    }
    int Run(const Case& c) {
        // An assignment in front of a command sets the variable for that command alone, so the
        // test's own environment stays as it was.
        std::string command = "GROUNDWORK_ASSETS=" + (dir / "assets").string() + " " +
                              GW_EXECUTABLE + " --headless --data-dir " + (dir / "data").string() +
                              " --log " + (dir / "log.txt").string() + " " + c.args;
        if (!c.script.empty()) {
            dir.Write("script.json", R"({"steps": [)" + c.script + "]}");
            command += " --script " + (dir / "script.json").string();
        }
        command += " 2>" + (dir / "stderr.txt").string() + " >/dev/null";
        const int raw = std::system(command.c_str());
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    }

    TempFolder dir;
};

TEST_F(BrokenAssetsCliTest, AFileFirstLoadedDuringPlayEndsTheRunNamingItsPlace) {
    // The first and third cases stay valid JSON and only give a field the wrong type, true
    // becoming 1 and 8.0 becoming "fast"; the second empties the file, so parsing itself fails.
    const Case cases[] = {
        {"a field of machine 0's prefab, made by the level's vehicle loader",
         {"prefabs/vehicles/backhoe.json", R"("playOnAwake": true)", R"("playOnAwake": 1)"},
         "--scene insaat --level 0 --frames 5",
         "",
         {"prefabs/vehicles/backhoe.json", "object \"Backhoe/Engine\"", "component AudioSource",
          "field \"playOnAwake\": expected true or false, got 1"}},
        {"an empty material of the machine the garage puts on its stand",
         {"materials/mirror.json", "", ""},
         "--scene Garage --frames 5",
         "",
         {"prefabs/vehicles/backhoe.json", "object \"Backhoe/Mirrors/MirrorL/Glass\"",
          "component MeshRenderer", "field \"material\"", "materials/mirror.json: not valid JSON"}},
        {"a field of machine 1's prefab, made by an operation a script calls",
         {"prefabs/vehicles/machine1.json", R"("topSpeed": 8.0)", R"("topSpeed": "fast")"},
         "--scene Garage --seconds 0.5",
         R"({"at": 0.2, "call": "Showroom", "component": "VehicleSelect", "op": "NextCar"})",
         {"prefabs/vehicles/machine1.json", "object \"Rover\"", "component VehicleController",
          "field \"topSpeed\": expected a number"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The recursive copy has no overwrite option and would throw on files left from the last
        // case. Removing the data and the log keeps earlier progress and messages from affecting
        // this case; the shell truncates stderr.txt itself.
        std::filesystem::remove_all(dir / "assets");
        std::filesystem::remove_all(dir / "data");
        std::filesystem::remove(dir / "log.txt");
        SpoilCopy(c.spoil);
        EXPECT_EQ(Run(c), 3);
        const std::string err = dir.Read("stderr.txt");
        const std::string log = dir.Read("log.txt");
        EXPECT_THAT(err, HasSubstr("groundwork: cannot load an asset during play: "));
        for (const std::string& part : c.named) {
            EXPECT_THAT(err, HasSubstr(part));
            EXPECT_THAT(log, HasSubstr(part));
        }
    }
}

}  // namespace
}  // namespace gw::test
