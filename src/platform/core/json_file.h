#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace gw {

// Far above any real scene, prefab, script or service file, low enough that no file can make
// the reader grow until the allocator gives up.
inline constexpr std::size_t kMaxJsonFileBytes = 64u << 20;
// Arrays and objects inside one another; real files nest fewer than twenty deep, and the
// bound keeps every recursive walk over a value (loading, messages, dumps) off the stack's end.
inline constexpr int kMaxJsonDepth = 256;

// The parsed text; LoadError starting with `where` when it is larger than kMaxJsonFileBytes,
// not valid JSON, nests deeper than kMaxJsonDepth or holds a number too large for a double.
// Json is nlohmann::json or, where the order of keys is kept, nlohmann::ordered_json.
template <class Json = nlohmann::json>
Json ParseJsonText(std::string_view text, const std::string& where);
extern template nlohmann::json ParseJsonText(std::string_view, const std::string&);
extern template nlohmann::ordered_json ParseJsonText(std::string_view, const std::string&);

// A regular file open for reading. Opening never waits: a FIFO in a file's place would hold
// the reader until some writer came, and a device may never end, so both are refused.
class RegularFile {
  public:
    // LoadError naming the file when it cannot be opened or is not a regular file.
    explicit RegularFile(const std::filesystem::path& file);
    ~RegularFile();
    RegularFile(const RegularFile&) = delete;
    RegularFile& operator=(const RegularFile&) = delete;

    std::uintmax_t size() const;
    // Up to `size` bytes from `offset`, fewer at the end; LoadError when reading fails.
    std::size_t ReadAt(std::uintmax_t offset, char* out, std::size_t size) const;

  private:
    std::string name_;
    int fd_;
};

// The parsed file; LoadError naming the file when it is not a RegularFile, larger than
// kMaxJsonFileBytes or not acceptable to ParseJsonText.
nlohmann::json ReadJsonFile(const std::filesystem::path& file);

}  // namespace gw
