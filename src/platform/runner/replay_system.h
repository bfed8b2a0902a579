#pragma once
// Replays: every scene that goes live is recorded, from its first frame, with the saved state
// and the clocks it started on (replay_file.h); a replay plays back in its place, on a copy
// of the state it was recorded on, with the player's own input kept out of the game.
//
// The run (Session) drives it: Configure once, BeforeFrame before each frame (it fires the
// replay's steps due and starts a replay asked for), AfterFrame after it (it records what the
// frame received). The game asks for what it needs: the recording so far, to keep it or save
// it, and a replay to watch.

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/engine_system.h"
#include "platform/input/key_map.h"
#include "platform/runner/input_recorder.h"
#include "platform/runner/replay_file.h"

namespace gw {

class Prefs;
class ReplayablePrefs;

struct ReplaySetup {
    ReplayablePrefs* prefs = nullptr;
    // The saved key that holds the level played, for the header.
    std::string levelKey;
    // The game's words for the machine a saved state drives, for the header.
    std::function<nlohmann::json(const Prefs&)> describeMachine;
    double dt = 0.02;
};

class ReplaySystem : public EngineSystem {
  public:
    explicit ReplaySystem(Engine& engine);

    static ReplaySystem* Of(Engine& engine);

    void Configure(ReplaySetup setup) { setup_ = std::move(setup); }

    // --- The game's side --------------------------------------------------------------

    // The replay of the scene running now, up to the frame before this one.
    nlohmann::json CurrentRecording() const;
    // How the level ended, in the game's words; it goes in the header from now on.
    void SetResult(nlohmann::json result) { header_.result = std::move(result); }
    // A replay plays at the start of the next frame; the scene running now comes back after.
    void RequestWatch(std::filesystem::path file) { watchRequest_ = std::move(file); }
    bool watching() const { return playback_.has_value(); }

    // --- The run's side ---------------------------------------------------------------

    // Plays a replay now, between frames; ScriptError when the file is refused, LoadError
    // (or false, with the reason in lastError) when its scene cannot be loaded.
    // `leaveWhenDone`: the run ends with it rather than going back to the scene before.
    bool Watch(const std::filesystem::path& file, bool leaveWhenDone);
    // Back to the player's store, clocks and the scene that ran before the replay.
    void StopWatching();
    void BeforeFrame();
    void AfterFrame();
    // A script step that acts on the game directly, fired before this frame.
    void RecordScriptStep(const ScenarioStep& step);

    // The replay playing: its header, the frame it is at, whether it has played out, and
    // what may make it play differently from the run recorded (another build, a changed
    // level, steps this build cannot play).
    const ReplayHeader* playingHeader() const;
    int playingFrame() const { return playback_ ? playback_->frame : 0; }
    bool playedOut() const;
    bool leaveWhenDone() const { return playback_ && playback_->leaveWhenDone; }
    const std::vector<std::string>& notices() const { return notices_; }
    const std::string& lastError() const { return lastError_; }

  private:
    struct Playback {
        Replay replay;
        int frame = 0;
        bool leaveWhenDone = false;
        std::string returnScene;
        ReplayClock before;
        // The player's key map, set aside while the replay plays: its steps are the keys the
        // game read when it was recorded, already in the default names.
        std::shared_ptr<KeyMap> playerKeyMap = nullptr;
    };

    void StartRecording(const std::string& scene);
    ReplayClock ReadClock() const;
    void SetClock(const ReplayClock& clock);
    void Notice(std::string text);

    Engine& engine_;
    ReplaySetup setup_;
    ReplayHeader header_;
    std::optional<ReplayHeader> pending_;  // of a scene that went live since the last frame
    InputRecorder recorder_;
    int frame_ = 0;  // frames since the scene went live
    std::optional<Playback> playback_;
    std::optional<std::filesystem::path> watchRequest_;
    std::vector<std::string> notices_;
    std::string lastError_;
};

}  // namespace gw
