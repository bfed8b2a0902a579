#pragma once
// A replay file: a header that says what was played and how, and the recorded steps, which
// a scenario script can read as they stand.
//   {"replay": {"format": 1, "build": "0.1-1a2b3c", "scene": "insaat", "sceneHash": "…",
//               "level": 3, "dt": 0.02, "frames": 1210, "screen": [1280, 720],
//               "clock": {…}, "store": {"ints": {…}, "floats": {…}},
//               "machine": {…}, "result": {…}},
//    "steps": [{"frame": 0, "key_down": "UpArrow"}, …]}
// "store" holds the saved state as the scene went live (the machine, its parts and upgrades
// among it), "clock" the engine's clocks then; "machine" and "result" are the game's words
// for what was driven and how the level ended. A replay comes from outside: everything in it
// is checked before anything plays.

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/runner/scenario.h"

namespace gw {

struct ReplayClock {
    double time = 0;
    double unscaledTime = 0;
    double fixedTime = 0;
    double fixedAccumulator = 0;
    float timeScale = 1;
};

struct ReplayHeader {
    static constexpr int kFormat = 1;
    std::string build;
    std::string scene;
    std::string sceneHash;
    int level = 0;
    double dt = 0.02;
    int frames = 0;
    int screenWidth = 1280;
    int screenHeight = 720;
    ReplayClock clock;
    std::map<std::string, int> ints;
    std::map<std::string, float> floats;
    nlohmann::json machine = nlohmann::json::object();
    nlohmann::json result = nlohmann::json::object();

    nlohmann::json ToJson() const;
};

struct Replay {
    ReplayHeader header;
    Scenario script;
    // Steps left out because this build cannot play them, one line each.
    std::vector<std::string> skipped;
};

// The limits a replay file is held to, besides those of every JSON file.
inline constexpr int kMaxReplayFrames = 10'000'000;  // some 55 hours at 50 frames a second
// Far beyond an hour of busy play, and small enough that the file stays inside what every
// JSON file may hold.
inline constexpr std::size_t kMaxReplaySteps = 500'000;
inline constexpr std::size_t kMaxReplayStoreKeys = 100'000;
inline constexpr std::size_t kMaxReplayKeyLength = 256;

// Reads and checks a replay file; ScriptError with one line naming the file and the fault
// when it is refused.
Replay ReadReplayFile(const std::filesystem::path& file);
// The same checks on a document already parsed; `file` names it in messages.
Replay ParseReplay(const nlohmann::json& document, const std::string& file);
// The header alone, checked as above.
ReplayHeader ReadReplayHeader(const std::filesystem::path& file);

nlohmann::json ReplayDocument(const ReplayHeader& header, const nlohmann::json& steps);
// Writes through a file beside it and a rename, so a replay kept before is never left half
// overwritten; false, with a log line, when it cannot.
bool WriteReplayFile(const std::filesystem::path& file, const nlohmann::json& document);

// The build this program is: its version and the commit it was configured at.
const std::string& ThisBuild();
// A short fingerprint of a file's bytes (FNV-1a, 64 bits, in hex); empty when unreadable.
std::string FileFingerprint(const std::filesystem::path& file);

}  // namespace gw
