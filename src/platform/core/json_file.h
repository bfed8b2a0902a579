#pragma once

#include <filesystem>

#include <nlohmann/json.hpp>

namespace gw {

// The parsed file; LoadError naming the file when it is missing or not valid JSON.
nlohmann::json ReadJsonFile(const std::filesystem::path& file);

}  // namespace gw
