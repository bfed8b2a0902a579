#pragma once
// The saved-game keys a level reads and writes, and the two safe ways to change them:
// sums that stop at the ends of the 32-bit range instead of wrapping, and level numbers
// that never leave the range the level loader can use.

#include <climits>
#include <string>
#include <string_view>

namespace gw {

class Prefs;

namespace keys {
inline constexpr const char* kLevelToPlay = "TruckLevelID";
inline constexpr const char* kHighestLevel = "TruckLevelNum";
inline constexpr const char* kCoins = "Coins";
inline constexpr const char* kLevelXP = "LevelXP";
inline constexpr const char* kTotalPassed = "TotalPassed";
inline constexpr const char* kTotalFailed = "TotalFailed";
inline constexpr const char* kPassedLevels = "PassedLevels";
inline constexpr const char* kTotalCollisions = "TotalCollisions";
inline constexpr const char* kAdsCounter = "AdsCounter";
// Cargo pieces delivered in the running level, shared by every cargo goal of the scene.
inline constexpr const char* kCargoCount = "sayi";
// Per-level words, joined with the level number by LevelKey.
inline constexpr const char* kStar = "Star";
inline constexpr const char* kBestMinutes = "TruckMinutes";
inline constexpr const char* kBestSeconds = "TruckSeconds";
// Ours: 3 once the help has opened by itself on the first play of the first level.
inline constexpr const char* kHelpSeen = "HelpSeen";
}  // namespace keys

// The value of every owned, unlocked or done flag.
inline constexpr int kYes = 3;

// "Star" and level 4 give "Star4": the word, then the decimal number, no separator.
std::string LevelKey(std::string_view word, int level);

// value + amount, held within [floor, INT_MAX] (and never below INT_MIN).
int SaturatingAdd(int value, int amount, int floor = INT_MIN);
// Adds to an integer key with SaturatingAdd.
void AddToKey(Prefs& prefs, const std::string& key, int amount, int floor = INT_MIN);

// Moves "TruckLevelID" by a step, never below level 0.
void MoveLevelToPlay(Prefs& prefs, int by);
// Moves "TruckLevelNum" by a step, never below 1 (level 0 and 1 stay choosable).
void MoveHighestLevel(Prefs& prefs, int by);

}  // namespace gw
