#pragma once
// The command line of the executable: how a run is set up, how long it goes and what it
// writes at its end.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace gw {

struct RunOptions {
    bool headless = false;
    std::string scene = "giris";
    std::optional<int> level;
    std::filesystem::path dataDir;  // empty: the per-user data folder
    double dt = 0.02;
    std::optional<int> frames;
    std::optional<double> seconds;
    std::filesystem::path script;
    // Writes the recording of the scene running at the end (replay_file.h) to this file.
    std::filesystem::path record;
    // Plays this replay instead of a scene, on the state it was recorded on; the run ends
    // when it has played out.
    std::filesystem::path replay;
    std::filesystem::path dumpPrefs;
    std::filesystem::path dumpScene;
    std::filesystem::path log;
    std::filesystem::path screenshot;
    int width = 1280;
    int height = 720;
    bool dev = false;
    // The local ad network: the share of loads that fill, and an error code name with which
    // every load fails; unset, the data folder's settings file or the defaults decide.
    std::optional<double> adsFill;
    std::string adsFail;
    // A registration token the local push service hands out from the start.
    std::string pushToken;
    // A window that loses focus pauses the game, as a phone app sent to the background does.
    bool noFocusPause = false;

    // Scripted, limited or picture-taking runs step at the fixed frame time as fast as they
    // can, so they repeat; play steps it too, paced to the clock (a replay among it).
    bool fixedStep() const {
        return headless || !script.empty() || frames || seconds || !screenshot.empty();
    }
};

struct ParsedOptions {
    std::optional<RunOptions> options;  // empty: exit with exitCode (help, or a bad flag)
    int exitCode = 0;
};

// Prints help or the one-line error itself.
ParsedOptions ParseRunOptions(int argc, char** argv);

}  // namespace gw
