#pragma once
// The key map on disk. The shipped actions (assets/config/actions.json) list every action
// with its defaults; the player's bindings live in the data folder as controls.json:
//   {"version": 1, "bindings": {"drive": {"keyboard": ["K"], "pad": ["RightTrigger"]},
//                               "boom_up": {"keyboard": ["Alpha7+Q"]}}}
// holding only the actions that differ from their defaults. A player's file is outside input:
// one that cannot be read whole (see ReadJsonFile), holds a value of the wrong kind, an unknown
// key or button, more bindings than an action takes, a fixed action changed, or two actions of
// a shared context on one binding is refused as a whole, and the defaults play.

#include <filesystem>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/input/input.h"
#include "platform/input/key_map.h"

namespace gw {

inline constexpr int kKeyMapVersion = 1;
inline constexpr const char* kKeyMapFileName = "controls.json";

// The shipped actions, every one on its defaults; LoadError naming the place of a fault.
KeyMap ParseKeyActions(const nlohmann::json& file);
// Puts the player's bindings over the map's defaults; LoadError (and the map back on its
// defaults) when the file is refused.
void ApplyPlayerBindings(KeyMap& map, const nlohmann::json& file);
nlohmann::json PlayerBindingsJson(const KeyMap& map);

// controls.json in the local data folder; empty when the run keeps nothing on disk.
std::filesystem::path PlayerKeyMapFile();
// Reads both files and gives the input its map: without usable actions there is none (every
// key as itself); a player's file that is refused is logged and kept as the input's
// keyMapProblem(), and the defaults play. An absent player's file is the defaults, silently.
void InstallKeyMap(Input& input, const std::filesystem::path& actionsFile,
                   const std::filesystem::path& playerFile);
// Writes the player's file whole (a new file moved over the old one) or removes it when every
// binding is the default; false (logged) when that fails.
bool SavePlayerKeyMap(const KeyMap& map, const std::filesystem::path& playerFile);

}  // namespace gw
