#include "menus/watch_best.h"

#include <filesystem>
#include <string>

#include "levelplay/replay_keeper.h"
#include "levelplay/saved_game.h"
#include "levelplay/scene_refs.h"
#include "platform/core/engine.h"
#include "platform/core/registry.h"
#include "platform/prefs/prefs.h"
#include "platform/runner/replay_system.h"

namespace gw {
namespace {

bool HasBestReplay(int level) {
    const std::filesystem::path path = BestReplayPath(level);
    std::error_code error;
    return !path.empty() && std::filesystem::is_regular_file(path, error);
}

}  // namespace

void WatchBest::OnEnable() {
    shownLevel_ = -1;  // a replay may have been kept since the screen last showed
}

void WatchBest::Update() {
    const int level = engine().prefs().GetInt(keys::kLevelToPlay);
    if (level != shownLevel_) Refresh(level);
}

void WatchBest::Refresh(int level) {
    shownLevel_ = level;
    const bool has = HasBestReplay(level);
    SetActive(button, has);
    if (has) SetText(label, "WATCH BEST\nLEVEL " + std::to_string(level + 1));
}

void WatchBest::Watch() {
    const int level = engine().prefs().GetInt(keys::kLevelToPlay);
    ReplaySystem* replays = ReplaySystem::Of(engine());
    if (replays && HasBestReplay(level)) replays->RequestWatch(BestReplayPath(level));
}

GW_REGISTER_COMPONENT(WatchBest) {
    t.field("button", &WatchBest::button)
        .field("label", &WatchBest::label)
        .op("Watch", &WatchBest::Watch);
}

}  // namespace gw
