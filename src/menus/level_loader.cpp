/*
 * Hides every listed level, then activates the one whose stored number, once clamped to the list,
 * is to be played. A number outside the list is corrected in the store too, so later readers of
 * the key see the level that is really shown.
 */
#include "menus/level_loader.h"

#include <algorithm>
#include <string>

#include "levelplay/saved_game.h"
#include "levelplay/scene_refs.h"
#include "platform/core/engine.h"
#include "platform/core/registry.h"
#include "platform/log/log.h"
#include "platform/prefs/prefs.h"

namespace gw {

void LevelLoader::Start() {
    for (const auto& level : Levels) SetActive(level, false);
    if (Levels.empty()) {
        Log::Warning("LevelLoader: the scene lists no levels; none is shown");
        // Leaving here keeps StoredLevelWithinList from an empty list, where last would be -1 and
        // std::clamp, given an upper bound below its lower one, is undefined.
        return;
    }
    const int level = StoredLevelWithinList();
    SetActive(Levels[level], true);
    const bool last = level == static_cast<int>(Levels.size()) - 1;
    for (const auto& object : lastLevelOnly) SetActive(object, last);
}

int LevelLoader::StoredLevelWithinList() const {
    Prefs& prefs = engine().prefs();
    const int stored = prefs.GetInt(keys::kLevelToPlay);
    const int last = static_cast<int>(Levels.size()) - 1;
    // With 10 levels, a stored 10 becomes 9 and a stored -2 becomes 0.
    const int level = std::clamp(stored, 0, last);
    if (level != stored) {
        Log::Warning("LevelLoader: TruckLevelID " + std::to_string(stored) +
                     " is not a level of this scene (0.." + std::to_string(last) +
                     "); playing level " + std::to_string(level));
        // Written back so the stars and best time of this run go to the level played.
        prefs.SetInt(keys::kLevelToPlay, level);
    }
    return level;
}

GW_REGISTER_COMPONENT(LevelLoader) {
    t.field("Levels", &LevelLoader::Levels).field("lastLevelOnly", &LevelLoader::lastLevelOnly);
}

}  // namespace gw
