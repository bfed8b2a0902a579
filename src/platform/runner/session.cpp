#include "platform/runner/session.h"

#include <cstdio>

#include "platform/app/data_folder.h"
#include "platform/app/data_folder_lock.h"
#include "platform/core/engine.h"
#include "platform/core/load_error.h"
#include "platform/log/log.h"
#include "platform/prefs/sqlite_prefs.h"
#include "platform/runner/dumps.h"
#include "platform/runner/key_map_file.h"
#include "platform/runner/replay_system.h"
#include "platform/runner/replayable_prefs.h"
#include "platform/sdk/local_data_folder.h"

namespace gw {

Session::~Session() {
    // The engine saves the store as it shuts down; the store must outlive it.
    engine_.reset();
    replayable_.reset();
    prefs_.reset();
    SetLocalDataFolder({});  // engines made after this session keep nothing in its folder
}

std::unique_ptr<Session> Session::Open(const RunOptions& options, const GameIdentity& game,
                                       int& exitStatus) {
    std::unique_ptr<Session> s(new Session());
    s->options_ = options;
    if (!options.log.empty() && !Log::AddFileSink(options.log.string())) {
        std::fprintf(stderr, "groundwork: cannot write the log file %s\n", options.log.c_str());
        exitStatus = kBadArguments;
        return nullptr;
    }
    if (!options.replay.empty()) {
        // The replay steps at the frame time it was recorded at, in the scene it recorded.
        try {
            const ReplayHeader header = ReadReplayHeader(options.replay);
            s->options_.dt = header.dt;
            s->options_.scene = header.scene;
        } catch (const ScriptError& e) {
            std::fprintf(stderr, "groundwork: %s\n", e.what());
            exitStatus = kBadArguments;
            return nullptr;
        }
    }
    if (!options.script.empty()) {
        try {
            s->script_ = Scenario::Load(options.script);
        } catch (const ScriptError& e) {
            std::fprintf(stderr, "groundwork: %s\n", e.what());
            exitStatus = kBadArguments;
            return nullptr;
        }
    }
    std::filesystem::path dataDir = options.dataDir.empty() ? DefaultDataFolder() : options.dataDir;
    if (!EnsureFolder(dataDir)) {
        std::fprintf(stderr, "groundwork: cannot use the data folder %s\n", dataDir.c_str());
        exitStatus = kBadArguments;
        return nullptr;
    }
    s->folderLock_ = std::make_unique<DataFolderLock>(dataDir);
    const DataFolderLock::State lock = s->folderLock_->state();
    if (lock == DataFolderLock::State::Busy || lock == DataFolderLock::State::Linked) {
        if (lock == DataFolderLock::State::Busy) {
            std::fprintf(stderr, "groundwork: another game is running on the data folder %s\n",
                         dataDir.c_str());
        } else {
            std::fprintf(stderr,
                         "groundwork: the lock file %s is a symbolic link that cannot be "
                         "replaced; remove it to play on this data folder\n",
                         s->folderLock_->file().c_str());
        }
        exitStatus = kDataFolderInUse;
        return nullptr;
    }
    s->prefs_ = std::make_unique<SqlitePrefs>(dataDir / "prefs.db");
    // The local ad, analytics, attribution and push services keep their files beside it.
    SetLocalDataFolder(dataDir);
    s->replayable_ = std::make_unique<ReplayablePrefs>(*s->prefs_);
    s->engine_ = std::make_unique<Engine>(EngineOptions{{}, s->replayable_.get(), true});
    s->replays_ = ReplaySystem::Of(*s->engine_);
    s->replays_->Configure(
        {s->replayable_.get(), game.levelKey, game.describeMachine, s->options_.dt});
    s->engine_->time().fixedDeltaTime = 0.02f;
    s->engine_->scenes().SetWaitForBackgroundLoads(options.fixedStep());
    InstallKeyMap(s->engine_->input(), s->engine_->assets().root() / "config" / "actions.json",
                  PlayerKeyMapFile());

    // A scene that cannot load ends the run before anything of it runs or is stored.
    Prefs& prefs = *s->prefs_;
    auto storeLevel = [&] {
        if (options.level && !game.levelKey.empty()) prefs.SetInt(game.levelKey, *options.level);
    };
    std::string fault;
    const std::string& scene = s->options_.scene;
    try {
        if (!options.replay.empty()) {
            if (!s->replays_->Watch(options.replay, true)) fault = s->replays_->lastError();
            for (const std::string& notice : s->replays_->notices()) {
                std::fprintf(stderr, "groundwork: replay: %s\n", notice.c_str());
            }
        } else if (!s->engine_->scenes().LoadNow(scene, storeLevel)) {
            fault = s->engine_->scenes().lastError();
        }
    } catch (const ScriptError& error) {
        std::fprintf(stderr, "groundwork: %s\n", error.what());
        exitStatus = kBadArguments;
        return nullptr;
    } catch (const LoadError& error) {
        fault = error.what();  // a prefab that the scene makes as it goes live
    }
    if (!fault.empty()) {
        std::fprintf(stderr, "groundwork: cannot load scene \"%s\": %s\n", scene.c_str(),
                     fault.c_str());
        exitStatus = kSceneFailed;
        return nullptr;
    }
    exitStatus = 0;
    return s;
}

bool Session::Frame(double dt) {
    Engine& e = *engine_;
    const double now = e.time().unscaledTime;
    if (options_.frames && frames_ >= *options_.frames) return false;
    if (options_.seconds && now + 1e-9 >= *options_.seconds) return false;
    ReplaySystem& replays = *replays_;
    if (replays.playedOut()) {
        // A replay from the command line is the run; one watched from the game gives the game
        // back, at once without a window (the window holds its end until the player leaves).
        if (replays.leaveWhenDone()) return false;
        if (options_.headless) replays.StopWatching();
    }
    try {
        replays.BeforeFrame();
        if (script_) {
            script_->FireDue(e, now, frames_,
                             [&](const ScenarioStep& step) { replays.RecordScriptStep(step); });
        }
        e.Tick(dt);
        replays.AfterFrame();
    } catch (const ScriptError& error) {
        return EndRun(kBadArguments, error.what());
    } catch (const LoadError& error) {
        // A prefab or material first made during play (a machine on its stand, a level's
        // vehicle) is refused as a scene is at load: the run ends rather than play on with
        // half an object.
        return EndRun(kSceneFailed,
                      std::string("cannot load an asset during play: ") + error.what());
    }
    ++frames_;
    return !e.quitRequested();
}

bool Session::EndRun(int status, const std::string& message) {
    std::fprintf(stderr, "groundwork: %s\n", message.c_str());
    Log::Error(message);
    exitStatus_ = status;
    return false;
}

int Session::Finish() {
    Engine& e = *engine_;
    Prefs& prefs = e.prefs();
    prefs.Save();
    bool written = true;
    if (!options_.dumpPrefs.empty()) written &= WriteJson(options_.dumpPrefs, DumpJson(prefs));
    if (!options_.dumpScene.empty()) written &= WriteJson(options_.dumpScene, DumpScene(e));
    if (!options_.record.empty()) {
        written &= WriteReplayFile(options_.record, replays_->CurrentRecording());
    }
    const std::string problem = prefs.SaveProblem();
    if (!problem.empty()) {
        Log::Error("progress not saved: " + problem + " (" +
                   std::to_string(prefs.UnsavedKeys().size()) + " keys with unsaved changes)");
        if (exitStatus_ == 0) exitStatus_ = kProgressNotSaved;
    }
    if (!written && exitStatus_ == 0) exitStatus_ = 1;
    return exitStatus_;
}

}  // namespace gw
