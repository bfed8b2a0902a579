#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace gw {

// Far above any real scene, prefab or script, low enough that no file (or /dev/zero) can
// make the reader grow until the allocator gives up.
inline constexpr std::size_t kMaxJsonFileBytes = 64u << 20;
// Arrays and objects inside one another; real files nest fewer than twenty deep, and the
// bound keeps every recursive walk over a value (loading, messages, dumps) off the stack's end.
inline constexpr int kMaxJsonDepth = 256;

// The parsed text; LoadError starting with `where` when it is not valid JSON, nests deeper
// than kMaxJsonDepth or holds a number too large for a double.
nlohmann::json ParseJsonText(std::string_view text, const std::string& where);
// The parsed file; LoadError naming the file when it is missing, larger than
// kMaxJsonFileBytes or not acceptable to ParseJsonText.
nlohmann::json ReadJsonFile(const std::filesystem::path& file);

}  // namespace gw
