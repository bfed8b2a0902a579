#pragma once
// A cargo level played through the real executable as a player who has just reached it plays
// it: the menu's first start makes the fresh install, the level is then the newest one open
// (so its win unlocks the next), and it runs straight from the level scene with its scenario
// script from tests/scenario/levels; the run's log, saved keys and scene come back.

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "levelplay/saved_game.h"
#include "platform/prefs/sqlite_prefs.h"
#include "support/temp_folder.h"

namespace gw::test {

using Json = nlohmann::json;

struct LevelRun {
    int status = -1;
    std::string log;
    Json ints;
    Json floats;
    std::map<std::string, Json> objects;  // the dumped scene by path

    const Json& Object(const std::string& path) const {
        auto found = objects.find(path);
        if (found == objects.end()) throw std::runtime_error("no object " + path + " in the dump");
        return found->second;
    }
    bool Active(const std::string& path) const { return Object(path)["activeSelf"]; }
    // How far apart two objects stand on the ground.
    float Apart(const std::string& a, const std::string& b) const {
        const Json& p = Object(a)["position"];
        const Json& q = Object(b)["position"];
        return std::hypot(p[0].get<float>() - q[0].get<float>(),
                          p[2].get<float>() - q[2].get<float>());
    }
    std::string Text(const std::string& path) const { return Object(path)["text"]; }
    // The colour a marker's paint is drawn in.
    std::vector<float> PaintColour(const std::string& goal) const {
        for (const Json& c : Object(goal + "/Marker/Paint")["components"]) {
            if (c["type"] == "MeshRenderer") return c["details"]["color"];
        }
        throw std::runtime_error("no paint on " + goal);
    }
};

class CargoLevelRun : public ::testing::Test {
  protected:
    // The menu's first start makes the fresh install; the player has just reached `level`,
    // so its win unlocks the next one. Then the level straight from the level scene.
    LevelRun PlayWithItsScript(int level, double seconds) {
        if (Execute("--seconds 0.2") != 0) return {};
        SqlitePrefs(dir / "data" / "prefs.db").SetInt(keys::kHighestLevel, level + 1);
        const std::string script = std::string(GW_SOURCE_DIR) + "/tests/scenario/levels/level" +
                                   std::to_string(level) + ".json";
        LevelRun run;
        run.status = Execute("--scene insaat --level " + std::to_string(level) + " --seconds " +
                             std::to_string(seconds) + " --script " + script);
        run.log = dir.Read("log.txt");
        if (run.status != 0) return run;
        const Json prefs = Json::parse(dir.Read("prefs.json"));
        run.ints = prefs["ints"];
        run.floats = prefs["floats"];
        const Json scene = Json::parse(dir.Read("scene.json"));
        for (const Json& object : scene["objects"]) run.objects[object["path"]] = object;
        return run;
    }

    int Execute(const std::string& args) {
        const std::string command = std::string(GW_EXECUTABLE) + " --headless --data-dir " +
                                    Path("data") + " --dump-prefs " + Path("prefs.json") +
                                    " --dump-scene " + Path("scene.json") + " --log " +
                                    Path("log.txt") + " " + args + " >/dev/null 2>&1";
        const int raw = std::system(command.c_str());
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    }
    std::string Path(const std::string& name) const { return (dir / name).string(); }

    TempFolder dir;
};

}  // namespace gw::test
