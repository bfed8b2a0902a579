#pragma once
// What a run writes at its end for tests and tools to read.

#include <filesystem>

#include <nlohmann/json.hpp>

namespace gw {

class Engine;

// {"objects": [{"scene", "path", "tag", "activeSelf", "activeInHierarchy", "position",
//   "rotation", "components": [{"type", "enabled"}], "text"?}]} for every loaded scene.
nlohmann::json DumpScene(Engine& engine);

// Writes the document; false (and a log line) when the file cannot be written.
bool WriteJson(const std::filesystem::path& file, const nlohmann::json& document);

}  // namespace gw
