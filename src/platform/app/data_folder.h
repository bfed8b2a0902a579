#pragma once
// The per-user folder where the game keeps its saved state and outbox files.

#include <filesystem>

namespace gw {

// $XDG_DATA_HOME/groundwork when XDG_DATA_HOME is an absolute path, otherwise
// $HOME/.local/share/groundwork (the home folder of the user database when HOME is unset).
std::filesystem::path DefaultDataFolder();

// Creates the folder and its parents when missing; logs an error and returns false when it
// cannot be created or something that is not a folder is in the way.
bool EnsureFolder(const std::filesystem::path& folder);

}  // namespace gw
