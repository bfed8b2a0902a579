/*
 * Changes to integer keys pass through one clamped addition, so the level moves differ only in key
 * and floor.
 */
#include "levelplay/saved_game.h"

#include <algorithm>

#include "platform/prefs/prefs.h"

namespace gw {

std::string LevelKey(std::string_view word, int level) {
    return std::string(word) + std::to_string(level);
}

int SaturatingAdd(int value, int amount, int floor) {
    // Summed in 64 bits, so nothing wraps before the clamp: 3 - 10 with floor 0 gives 0.
    const long long sum = static_cast<long long>(value) + amount;
    return static_cast<int>(std::clamp<long long>(sum, floor, INT_MAX));
}

void AddToKey(Prefs& prefs, const std::string& key, int amount, int floor) {
    prefs.SetInt(key, SaturatingAdd(prefs.GetInt(key), amount, floor));
}

void MoveLevelToPlay(Prefs& prefs, int by) {
    AddToKey(prefs, keys::kLevelToPlay, by, 0);
}

void MoveHighestLevel(Prefs& prefs, int by) {
    AddToKey(prefs, keys::kHighestLevel, by, 1);
}

}  // namespace gw
