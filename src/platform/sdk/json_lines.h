#pragma once
// Outbox files of the local services: one JSON value a line, appended whole. A line cut off
// by a crash stays on its own line, so it never spoils the line written after it, and
// reading skips it with a log line.

#include <cstddef>
#include <filesystem>
#include <vector>

#include <nlohmann/json.hpp>

namespace gw {

// Longer lines are refused rather than written: an outbox line is a single small record.
inline constexpr size_t kMaxJsonLineBytes = 64 * 1024;

// Appends the value as one line; false (logged) when it is too long or cannot be written.
// A write failure is logged once for as long as it repeats, and the first write after it.
bool AppendJsonLine(const std::filesystem::path& file, const nlohmann::ordered_json& value);

// Every whole, readable line; damaged ones are skipped and logged. A missing file is empty.
std::vector<nlohmann::ordered_json> ReadJsonLines(const std::filesystem::path& file);

}  // namespace gw
