/*
 * Looks for the end of the level in LateUpdate, puts the outcome into the recording and, after a
 * win, weighs it against the stored best one LateUpdate later. Start comes first, since it takes
 * the level number and the coin count the gain is measured from. ended_ lets the outcome be taken
 * once, and keepNextFrame_ carries a win over to the next frame. SaveReplay stands apart from this
 * path and writes a time-stamped file when called.
 */
#include "levelplay/replay_keeper.h"

#include <algorithm>
#include <ctime>
#include <string>

#include "levelplay/saved_game.h"
#include "levelplay/scene_refs.h"
#include "platform/core/engine.h"
#include "platform/core/registry.h"
#include "platform/log/log.h"
#include "platform/prefs/prefs.h"
#include "platform/runner/replay_file.h"
#include "platform/runner/replay_system.h"
#include "platform/sdk/local_data_folder.h"

namespace gw {
namespace {

// The data folder's replays/; empty when the run keeps no files.
std::filesystem::path ReplayFolder() {
    // An empty path joined with "replays" would name a folder in the working directory, so it is
    // passed on empty and the callers then write nothing.
    const std::filesystem::path& data = LocalDataFolder();
    return data.empty() ? data : data / "replays";
}

// Made when a replay is first kept; false, with a log line, when it cannot be.
bool MakeReplayFolder(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        Log::Error("cannot make the replay folder " + folder.string() + ": " + error.message());
    }
    return !error;
}

double TimeLeft(const nlohmann::json& result) {
    return result.contains("timeLeft") && result["timeLeft"].is_number()
               ? result["timeLeft"].get<double>()
               : 0.0;
}

// A missing or non-integer count ranks as -1, below the 0 stars of a win with three hits.
int Stars(const nlohmann::json& result) {
    return result.contains("stars") && result["stars"].is_number_integer()
               ? result["stars"].get<int>()
               : -1;
}

}  // namespace

std::filesystem::path BestReplayPath(int level) {
    const std::filesystem::path folder = ReplayFolder();
    return folder.empty() ? folder : folder / ("level" + std::to_string(level) + ".json");
}

// A full tie gives false, so the earlier replay stays. 3 stars with 0 s left beat 2 stars with 90
// s.
bool BetterResult(const nlohmann::json& result, const nlohmann::json& best) {
    if (Stars(result) != Stars(best)) return Stars(result) > Stars(best);
    return TimeLeft(result) > TimeLeft(best);
}

void ReplayKeeper::Start() {
    const Prefs& prefs = engine().prefs();
    // Held from the start because levelbasarili moves this key on before it reloads the scene.
    level_ = prefs.GetInt(keys::kLevelToPlay);
    coinsAtStart_ = prefs.GetInt(keys::kCoins);
    replays_ = ReplaySystem::Of(engine());
}

void ReplayKeeper::LateUpdate() {
    if (!replays_) return;
    // Stands before the ended_ return: ended_ is already true in the frame after a win, so further
    // down this would never run.
    if (keepNextFrame_) {
        keepNextFrame_ = false;
        if (!replays_->watching()) KeepIfBest();
    }
    if (ended_) return;
    if (!manager_) {
        // A failure by collisions destroys the manager; its failure panel stays to be seen.
        if (ParkingManager* found = ParkingManager::FindActive(engine())) {
            manager_ = found;
            failedMenu_ = found->FailedMenu;
        }
    }
    std::optional<nlohmann::json> result = EndOfLevel(manager_.get());
    if (!result) return;
    ended_ = true;
    (*result)["level"] = level_;
    (*result)["coins"] = engine().prefs().GetInt(keys::kCoins) - coinsAtStart_;
    // KeepIfBest reads this result back out of the recording, so it has to be set before the next
    // frame.
    replays_->SetResult(*result);
    keepNextFrame_ = (*result)["success"].get<bool>();
}

std::optional<nlohmann::json> ReplayKeeper::EndOfLevel(const ParkingManager* manager) const {
    if (manager && manager->Score) {
        // 1 minute and 12.5 seconds give 72.5. Without a clock each win has 0 left, and stars
        // alone rank it.
        const double left = manager->timeLimit ? manager->minutes * 60.0 + manager->seconds : 0.0;
        return nlohmann::json{{"success", true},
                              {"stars", std::max(0, 3 - manager->CollisionCount)},
                              {"timeLeft", left}};
    }
    if (failedMenu_ && failedMenu_->activeInHierarchy()) {
        return nlohmann::json{{"success", false}, {"stars", 0}, {"timeLeft", 0}};
    }
    return std::nullopt;
}

void ReplayKeeper::KeepIfBest() {
    const std::filesystem::path path = BestReplayPath(level_);
    if (path.empty()) return;
    const nlohmann::json recording = replays_->CurrentRecording();
    std::error_code error;
    if (std::filesystem::exists(path, error)) {
        // A ScriptError from the stored file does not end the method; control goes on to the write
        // below.
        try {
            const ReplayHeader best = ReadReplayHeader(path);
            if (!BetterResult(recording["replay"]["result"], best.result)) return;
        } catch (const ScriptError& e) {
            Log::Warning(std::string("the best replay kept is replaced: ") + e.what());
        }
    }
    if (MakeReplayFolder(path.parent_path()) && WriteReplayFile(path, recording)) {
        Log::Info("best replay kept: " + path.string());
    }
}

void ReplayKeeper::SaveReplay() {
    const std::filesystem::path folder = ReplayFolder();
    // The folder is made last, so a refused save leaves none behind.
    if (!replays_ || replays_->watching() || folder.empty() || !MakeReplayFolder(folder)) return;
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
    const std::string stem = "level" + std::to_string(level_) + "-" + stamp;
    std::filesystem::path path = folder / (stem + ".json");
    std::error_code error;
    // A second save within the same second gets "-2", a third "-3". If exists fails it returns
    // false, which ends the loop.
    for (int n = 2; std::filesystem::exists(path, error); ++n) {
        path = folder / (stem + "-" + std::to_string(n) + ".json");
    }
    if (!WriteReplayFile(path, replays_->CurrentRecording())) return;
    Log::Info("replay saved: " + path.string());
    SetText(finishLabel, "SAVED");
    SetText(failedLabel, "SAVED");
}

GW_REGISTER_COMPONENT(ReplayKeeper) {
    t.field("finishLabel", &ReplayKeeper::finishLabel)
        .field("failedLabel", &ReplayKeeper::failedLabel)
        .op("SaveReplay", &ReplayKeeper::SaveReplay);
}

}  // namespace gw
