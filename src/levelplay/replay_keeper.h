#pragma once
// Keeps the replays of the level played. When the level ends it writes how in the recording's
// header (won, stars, coins, time left); a win better than the level's best replay (more
// stars, then more time left on the clock) takes its place as replays/levelN.json in the
// data folder, one frame after the win so that the win's own frame is in it. SAVE REPLAY on
// the finish and failure panels keeps the run so far as replays/levelN-<UTC time>.json.
// Nothing is kept while a replay is being watched.

#include <filesystem>
#include <optional>

#include <nlohmann/json.hpp>

#include "levelplay/parking_manager.h"
#include "platform/core/component.h"
#include "platform/ui/text.h"

namespace gw {

class ReplaySystem;

// The best replay of a level in the data folder; empty when the run keeps no files.
std::filesystem::path BestReplayPath(int level);
// Whether `result` beats `best`: more stars, then more time left.
bool BetterResult(const nlohmann::json& result, const nlohmann::json& best);

class ReplayKeeper : public Component {
  public:
    // The SAVE REPLAY labels of the two panels: they read SAVED once the replay is kept.
    Handle<Text> finishLabel;
    Handle<Text> failedLabel;

    void SaveReplay();

    void Start() override;
    void LateUpdate() override;

  private:
    // How the level ended, once it has; the manager is gone after a failure by collisions.
    std::optional<nlohmann::json> EndOfLevel(const ParkingManager* manager) const;
    void KeepIfBest();

    ReplaySystem* replays_ = nullptr;
    Handle<ParkingManager> manager_;
    Handle<GameObject> failedMenu_;
    int level_ = 0;
    int coinsAtStart_ = 0;
    bool ended_ = false;
    bool keepNextFrame_ = false;
};

}  // namespace gw
