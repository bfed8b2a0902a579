/*
 * Follows the focused level each frame and shows the button and label when a best replay file
 * exists for it. Update looks for the file only when the level differs from shownLevel_, which
 * Refresh records and OnEnable resets. Watch works out the level afresh and checks the file again
 * before requesting the replay.
 */
#include "menus/watch_best.h"

#include <charconv>
#include <cstddef>
#include <filesystem>
#include <optional>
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
    // The error_code overload reports a failed lookup as false instead of throwing.
    std::error_code error;
    return !path.empty() && std::filesystem::is_regular_file(path, error);
}

// The level of a level button named "L<number>"; none for any other name (BACK).
std::optional<int> ButtonLevel(const std::string& name) {
    if (name.size() < 2 || name[0] != 'L') return std::nullopt;
    int level = 0;
    const char* end = name.data() + name.size();
    const auto [last, error] = std::from_chars(name.data() + 1, end, level);
    // "L12" gives 12; "L3b" stops short of the end and "L-1" parses as negative, so both give
    // none.
    if (error != std::errc() || last != end || level < 0) return std::nullopt;
    return level;
}

}  // namespace

int WatchBest::Level() const {
    if (navigator) {
        // No focused row, an empty entry or a button such as BACK falls through to the level last
        // stored.
        const int row = navigator->focusedRow();
        if (row >= 0 && static_cast<std::size_t>(row) < navigator->rows.size() &&
            navigator->rows[row]) {
            if (const auto level = ButtonLevel(navigator->rows[row]->name)) return *level;
        }
    }
    return engine().prefs().GetInt(keys::kLevelToPlay);
}

void WatchBest::OnEnable() {
    shownLevel_ = -1;  // a replay may have been kept since the screen last showed
}

void WatchBest::Update() {
    const int level = Level();
    if (level != shownLevel_) Refresh(level);
}

void WatchBest::Refresh(int level) {
    shownLevel_ = level;
    const bool has = HasBestReplay(level);
    SetActive(button, has);
    // Levels count from 0 but the label from 1, so level 0 reads "LEVEL 1".
    if (has) SetText(label, "WATCH BEST\nLEVEL " + std::to_string(level + 1));
}

void WatchBest::Watch() {
    const int level = Level();
    ReplaySystem* replays = ReplaySystem::Of(engine());
    if (replays && HasBestReplay(level)) replays->RequestWatch(BestReplayPath(level));
}

GW_REGISTER_COMPONENT(WatchBest) {
    t.field("button", &WatchBest::button)
        .field("label", &WatchBest::label)
        .field("navigator", &WatchBest::navigator)
        .op("Watch", &WatchBest::Watch);
}

}  // namespace gw
