#pragma once
// The saved keys of the garage and the small checks every garage component makes on them:
// owned flags are 3, and numbers from the store or a button are used as indices only once
// they are known to lie inside the list.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "levelplay/saved_game.h"

namespace gw {

class Prefs;

namespace keys {
inline constexpr const char* kTruckID = "TruckID";
inline constexpr const char* kFirstRun = "FirstRun";
// Word-first vehicle keys: "Truck2" (unlocked), "TruckColor2", "Engine2".
inline constexpr const char* kTruck = "Truck";
inline constexpr const char* kTruckColor = "TruckColor";
inline constexpr const char* kEngine = "Engine";
inline constexpr const char* kSpeed = "Speed";
inline constexpr const char* kBrake = "Brake";
}  // namespace keys

// "Truck" and vehicle 2 give "Truck2".
std::string VehicleKey(std::string_view word, int vehicle);
// Vehicle first, item last: vehicle 2, "Exhaust", item 1 give "2Exhaust1".
std::string ItemKey(int vehicle, std::string_view word, int item);
// The fitted item of a kind: vehicle 2 and "Exhaust" give "2ExhaustID".
std::string ChoiceKey(int vehicle, std::string_view word);

bool IsYes(const Prefs& prefs, const std::string& key);
bool VehicleUnlocked(const Prefs& prefs, int vehicle);

inline bool InRange(int index, std::size_t size) {
    return index >= 0 && static_cast<std::size_t>(index) < size;
}
// A price from a scene list; none for a number outside the list or a negative price, which
// would pay the player for buying.
std::optional<int> PriceAt(const std::vector<int>& prices, int index);

// Thousands grouped with commas from 51 up ("1,234,567"), plain below ("50").
std::string FormatCoins(int coins);

}  // namespace gw
