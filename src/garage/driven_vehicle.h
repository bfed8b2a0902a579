#pragma once
// The machine that drives: the level makes it, its upgrade levels drive and its horn choice
// sounds. "TruckID" keeps what the garage shows, a locked machine included, so the garage
// opens where the player left it; the machine that drives is the last one shown that the
// player owns. The garage remembers that one under "DrivenTruckID" each time it shows an
// owned machine, and a "TruckID" on an owned machine wins, so a save from before the key
// existed drives what it drove. Machine 0 is free: it may always drive, and drives when no
// owned machine is known.

namespace gw {

class Prefs;

namespace keys {
inline constexpr const char* kDrivenTruckID = "DrivenTruckID";
}  // namespace keys

int DrivenVehicle(const Prefs& prefs);
// Called by the garage for the machine it shows; remembered only when the player owns it.
void RememberIfOwned(Prefs& prefs, int vehicle);

}  // namespace gw
