#pragma once
// The saved state of a fresh install: written once, when the main menu first starts on a
// store without "FirstRun" = 3 (also after the store was wiped).

namespace gw {

class Prefs;

inline constexpr int kDefaultStartingCoins = 1400;
// Item 0 of every accessory kind is owned for each of these vehicles from the start.
inline constexpr int kVehiclesWithStarterItems = 10;

bool FirstRunDone(const Prefs& prefs);
// Writes the first-start keys in their fixed order, "Coins" = startingCoins.
void WriteFirstRunState(Prefs& prefs, int startingCoins);

}  // namespace gw
