#pragma once
// One run of the game: the log sinks, the saved state, the engine with its first scene, the
// script, the limits and the dumps. The headless loop and the window loop both drive it a
// frame at a time.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/runner/run_options.h"
#include "platform/runner/scenario.h"

#include <nlohmann/json.hpp>

namespace gw {

class DataFolderLock;
class Engine;
class Prefs;
class ReplayablePrefs;
class ReplaySystem;

// What the game tells the platform about itself.
struct GameIdentity {
    // The saved key that --level writes before the first scene loads.
    std::string levelKey;
    // The game's words for the machine a saved state drives, for a replay's header.
    std::function<nlohmann::json(const Prefs&)> describeMachine;
};

class Session {
  public:
    // Exit status of runs that end before they start.
    static constexpr int kBadArguments = 2;
    static constexpr int kSceneFailed = 3;
    // The run ended with changes the store could not save, or on a store it could not open
    // for writing.
    static constexpr int kProgressNotSaved = 5;
    // Another game was running on the same data folder; this one did not start.
    static constexpr int kDataFolderInUse = 6;

    ~Session();

    // Sets everything up and loads the first scene; on failure gives the exit status,
    // having printed one line naming the fault. Nothing is written to the store then.
    static std::unique_ptr<Session> Open(const RunOptions& options, const GameIdentity& game,
                                         int& exitStatus);

    // One frame of this much unscaled time; false when the run is over. A fault met during
    // play ends it with its status: a script step that cannot fire (2), a file that cannot
    // be loaded for something made during play (3).
    bool Frame(double dt);
    // Saves, writes the dumps and says what could not be saved; the exit status of the run.
    int Finish();

    Engine& engine() { return *engine_; }
    ReplaySystem& replays() { return *replays_; }
    const RunOptions& options() const { return options_; }

  private:
    Session() = default;
    // Ends the run after a fault met during play: one line on standard error and in the
    // log, and the exit status; false, for Frame to return.
    bool EndRun(int status, const std::string& message);

    RunOptions options_;
    // Held until the store is closed, so no other game opens it while this one may write.
    std::unique_ptr<DataFolderLock> folderLock_;
    std::unique_ptr<Prefs> prefs_;
    std::unique_ptr<ReplayablePrefs> replayable_;
    std::unique_ptr<Engine> engine_;
    ReplaySystem* replays_ = nullptr;
    std::optional<Scenario> script_;
    int frames_ = 0;
    int exitStatus_ = 0;
};

}  // namespace gw
