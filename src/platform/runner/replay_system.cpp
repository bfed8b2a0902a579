/*
 * Records each scene that goes live and plays replays in its place. The scene manager's hook calls
 * StartRecording, which leaves a header in pending_; BeforeFrame takes it over and starts a fresh
 * recorder, and AfterFrame captures the input and counts the frame. Watch swaps the saved state,
 * clocks and key map for the replay's and loads its scene, BeforeFrame then fires the steps due,
 * and StopWatching puts the player's things back. BeforeFrame and AfterFrame must be called in
 * pairs around a frame, or the frame numbers of the steps no longer match.
 */
#include "platform/runner/replay_system.h"

#include <memory>

#include "platform/core/engine.h"
#include "platform/core/load_error.h"
#include "platform/log/log.h"
#include "platform/runner/replayable_prefs.h"
#include "platform/ui/ui_screen.h"

namespace gw {
namespace {

// After the other services: nothing of a frame is left to record when it runs.
constexpr int kReplaySystemOrder = 950;
[[maybe_unused]] const bool gRegistered = RegisterEngineSystem(
    kReplaySystemOrder, [](Engine& engine) { return std::make_unique<ReplaySystem>(engine); });

// A replay from another build may miss many steps; the first few say enough.
constexpr std::size_t kSkippedNoticesShown = 3;

std::filesystem::path SceneFileOf(Engine& engine, const std::string& scene) {
    return engine.assets().root() / "scenes" / (scene + ".json");
}

}  // namespace

ReplaySystem::ReplaySystem(Engine& engine) : engine_(engine) {
    // The hook holds `this`, so the system has to live for as long as the scene manager may call
    // it.
    engine_.scenes().SetGoingLiveHook([this](const std::string& scene) { StartRecording(scene); });
}

ReplaySystem* ReplaySystem::Of(Engine& engine) {
    return engine.system<ReplaySystem>();
}

void ReplaySystem::StartRecording(const std::string& scene) {
    // Taken before any of the scene runs: the state and clocks its first frame starts from.
    ReplayHeader header;
    header.build = ThisBuild();
    header.scene = scene;
    header.sceneHash = FileFingerprint(SceneFileOf(engine_, scene));
    const Prefs& prefs = engine_.prefs();
    if (!setup_.levelKey.empty()) header.level = prefs.GetInt(setup_.levelKey);
    header.dt = setup_.dt;
    header.screenWidth = UiScreen::width();
    header.screenHeight = UiScreen::height();
    header.clock = ReadClock();
    header.ints = prefs.AllInts();
    header.floats = prefs.AllFloats();
    if (setup_.describeMachine) header.machine = setup_.describeMachine(prefs);
    // Held back until BeforeFrame: until then header_ and recorder_ still belong together, and
    // CurrentRecording can return the scene that just ended.
    pending_ = std::move(header);
}

nlohmann::json ReplaySystem::CurrentRecording() const {
    ReplayHeader header = header_;
    // header_.frames is not kept up while recording, so the copy gets the recorder's count here.
    header.frames = recorder_.frames();
    return ReplayDocument(header, recorder_.steps());
}

bool ReplaySystem::Watch(const std::filesystem::path& file, bool leaveWhenDone) {
    // The file is read before anything is changed, so a refused one throws and leaves the running
    // game as it was. The clocks are read here too, before SetClock below replaces them.
    Playback playback{ReadReplayFile(file), 0, leaveWhenDone, engine_.scenes().activeSceneName(),
                      ReadClock()};
    const ReplayHeader& header = playback.replay.header;
    notices_.clear();
    if (header.build != ThisBuild()) {
        Notice("recorded by build " + header.build + ", played by " + ThisBuild() +
               ": it may play differently");
    }
    if (header.sceneHash != FileFingerprint(SceneFileOf(engine_, header.scene))) {
        Notice("the level has changed since it was recorded: it may play differently");
    }
    const std::vector<std::string>& skipped = playback.replay.skipped;
    for (std::size_t i = 0; i < skipped.size() && i < kSkippedNoticesShown; ++i) {
        Notice("left out, " + skipped[i]);
    }
    // With 5 steps skipped, 3 are named and the last notice counts the other 2.
    if (skipped.size() > kSkippedNoticesShown) {
        Notice(std::to_string(skipped.size() - kSkippedNoticesShown) + " more steps left out");
    }
    // State, clocks and picture size are set before the scene loads, so that its start already
    // sees the recorded values.
    if (setup_.prefs) setup_.prefs->UseCopy(header.ints, header.floats);
    SetClock(header.clock);
    UiScreen::Set(header.screenWidth, header.screenHeight);
    // `header` refers into playback, which is moved from below, so what is needed later is copied
    // out first.
    const ReplayClock before = playback.before;
    const std::string scene = header.scene;
    const std::string description =
        "level " + std::to_string(header.level) + ", " + std::to_string(header.frames) + " frames";
    playback_ = std::move(playback);
    // A replay that cannot start leaves the player's store and clocks as they were.
    auto giveUp = [&] {
        playback_.reset();
        if (setup_.prefs) setup_.prefs->UseStore();
        SetClock(before);
    };
    bool loaded = false;
    try {
        loaded = engine_.scenes().LoadNow(scene);
    } catch (const LoadError&) {
        giveUp();
        throw;
    }
    if (!loaded) {
        lastError_ = engine_.scenes().lastError();
        giveUp();
        return false;
    }
    // Set aside only once the scene has loaded, so giveUp has no key map to put back. Without a
    // map every key counts as itself.
    playback_->playerKeyMap = engine_.input().sharedKeyMap();
    engine_.input().SetKeyMap(nullptr);
    Log::Info("replay " + file.string() + ": " + description);
    return true;
}

void ReplaySystem::StopWatching() {
    if (!playback_) return;
    // These are taken out first, because the reset below destroys the playback that holds them.
    const std::string scene = playback_->returnScene;
    const ReplayClock before = playback_->before;
    std::shared_ptr<KeyMap> playerKeyMap = std::move(playback_->playerKeyMap);
    playback_.reset();
    notices_.clear();
    // The player's state comes back before the load, so that the scene starts on it and not on the
    // replay's copy.
    if (setup_.prefs) setup_.prefs->UseStore();
    SetClock(before);
    engine_.input().SetKeyMap(std::move(playerKeyMap));
    if (!scene.empty() && !engine_.scenes().LoadNow(scene)) {
        Log::Error("after the replay, scene \"" + scene +
                   "\" cannot be loaded: " + engine_.scenes().lastError());
    }
}

void ReplaySystem::BeforeFrame() {
    if (watchRequest_) {
        const std::filesystem::path file = *watchRequest_;
        // Cleared before the attempt, so a replay that fails is not tried again on every frame.
        watchRequest_.reset();
        try {
            if (!Watch(file, false)) Log::Error("cannot play the replay: " + lastError_);
        } catch (const ScriptError& e) {
            Log::Error(e.what());
        }
    }
    // This comes after the watch request, so a scene that went live there starts its recording at
    // frame 0 in this same call.
    if (pending_) {
        header_ = std::move(*pending_);
        pending_.reset();
        recorder_ = InputRecorder();
        frame_ = 0;
    }
    if (!playback_ || playedOut()) return;
    // A step this level can no longer take (an object gone since) is left out; the rest play.
    for (;;) {
        try {
            // The loop ends only when a call returns without throwing, so it relies on FireDue
            // having moved past the step it threw on.
            playback_->replay.script.FireDue(engine_, engine_.time().unscaledTime,
                                             playback_->frame);
            return;
        } catch (const ScriptError& e) {
            Log::Warning(std::string("replay: left out, ") + e.what());
        }
    }
}

void ReplaySystem::AfterFrame() {
    // A scene that went live at the end of this frame starts a new recording next frame.
    if (!pending_) {
        recorder_.Capture(engine_.input(), frame_);
        ++frame_;
    }
    // A replay of 1210 frames fires its steps at frames 0 to 1209; the 1210th call here makes
    // playedOut true.
    if (playback_) ++playback_->frame;
}

void ReplaySystem::RecordScriptStep(const ScenarioStep& step) {
    // frame_ grows only in AfterFrame, so a step fired before a frame gets that frame's number.
    recorder_.AddScriptStep(step, frame_);
}

const ReplayHeader* ReplaySystem::playingHeader() const {
    return playback_ ? &playback_->replay.header : nullptr;
}

bool ReplaySystem::playedOut() const {
    return playback_ && playback_->frame >= playback_->replay.header.frames;
}

ReplayClock ReplaySystem::ReadClock() const {
    const TimeState& t = engine_.time();
    return {t.time, t.unscaledTime, t.fixedTime, engine_.fixedAccumulator(), t.timeScale};
}

void ReplaySystem::SetClock(const ReplayClock& clock) {
    // Writes back the same five values ReadClock takes; a clock added to one belongs in the other
    // and in the replay header.
    TimeState& t = engine_.time();
    t.time = clock.time;
    t.unscaledTime = clock.unscaledTime;
    t.fixedTime = clock.fixedTime;
    t.timeScale = clock.timeScale;
    engine_.SetFixedAccumulator(clock.fixedAccumulator);
}

void ReplaySystem::Notice(std::string text) {
    Log::Warning("replay: " + text);
    notices_.push_back(std::move(text));
}

}  // namespace gw
