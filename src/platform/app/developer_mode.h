#pragma once
// Developer tools (keys that wipe the save or add coins) work only when the game was
// started with --dev, so a player can never trigger them by accident.

namespace gw {

void SetDeveloperMode(bool on);
bool DeveloperMode();

}  // namespace gw
