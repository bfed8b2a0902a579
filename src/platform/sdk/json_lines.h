#pragma once
// Files of the local services with one JSON value a line. Outboxes are appended whole: a line
// cut off by a crash stays on its own line, so it never spoils the line written after it, and
// reading skips it with a log line. Every line is read with the limits of any JSON file.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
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

// Reads the lines of a file as it grows, each byte once. A line is handed on when its newline
// has come, and waits in memory until then; one longer than a JSON file may be is dropped as
// it comes, with one log line. A file replaced by a shorter one is read from its start. A
// missing file has no lines yet; one that cannot be read (a folder, a FIFO) is logged once.
class JsonLinesReader {
  public:
    // The line's text, never empty, and its number in the file, from 1.
    using LineHandler = std::function<void(std::string_view line, int number)>;

    // `kind` starts its log lines ("Outbox", "Push inbox").
    JsonLinesReader(std::filesystem::path file, std::string kind);

    // Hands on each line ended since the last reading.
    void ReadNew(const LineHandler& onLine);
    // The same, then the line cut off at the end, if any, as the file's last.
    void ReadToTheEnd(const LineHandler& onLine);

  private:
    void Take(std::string_view piece, const LineHandler& onLine);
    void EndLine(const LineHandler& onLine);
    void Restart();

    const std::filesystem::path file_;
    const std::string kind_;
    std::uintmax_t offset_ = 0;
    std::string line_;  // the line still being read
    bool skipping_ = false;
    int number_ = 0;
    std::string problem_;  // the last reason the file could not be read, logged once
};

}  // namespace gw
