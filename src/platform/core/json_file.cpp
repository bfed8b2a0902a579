#include "platform/core/json_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/core/load_error.h"

namespace gw {
namespace {

// The byte at which arrays and objects first nest deeper than kMaxJsonDepth, or npos.
// Brackets inside strings do not count; the parser judges everything else.
std::size_t TooDeepAt(std::string_view text) {
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (inString) {
            if (c == '\\') {
                ++i;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > kMaxJsonDepth) return i;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return std::string_view::npos;
}

LoadError TooLarge(const std::string& where) {
    return LoadError(where + ": larger than " + std::to_string(kMaxJsonFileBytes >> 20) +
                     " MiB, not read");
}

}  // namespace

template <class Json>
Json ParseJsonText(std::string_view text, const std::string& where) {
    if (text.size() > kMaxJsonFileBytes) throw TooLarge(where);
    if (std::size_t at = TooDeepAt(text); at != std::string_view::npos) {
        throw LoadError(where + ": nested deeper than " + std::to_string(kMaxJsonDepth) +
                        " levels at byte " + std::to_string(at));
    }
    try {
        return Json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        throw LoadError(where + ": not valid JSON at byte " + std::to_string(e.byte) + ": " +
                        e.what());
    } catch (const nlohmann::json::exception& e) {
        // A number beyond a double's range ends the reader with out_of_range.
        throw LoadError(where + ": not valid JSON: " + e.what());
    }
}

template nlohmann::json ParseJsonText(std::string_view, const std::string&);
template nlohmann::ordered_json ParseJsonText(std::string_view, const std::string&);

RegularFile::RegularFile(const std::filesystem::path& file)
    : name_(file.string()), fd_(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)) {
    if (fd_ < 0) throw LoadError(name_ + ": cannot be read: " + std::strerror(errno));
    // Asked of the open descriptor, so what was checked is what is read.
    struct stat status {};
    if (::fstat(fd_, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd_);
        throw LoadError(name_ + ": not a regular file, not read");
    }
}

RegularFile::~RegularFile() {
    ::close(fd_);
}

std::uintmax_t RegularFile::size() const {
    struct stat status {};
    if (::fstat(fd_, &status) != 0) {
        throw LoadError(name_ + ": cannot be read: " + std::strerror(errno));
    }
    return static_cast<std::uintmax_t>(status.st_size);
}

std::size_t RegularFile::ReadAt(std::uintmax_t offset, char* out, std::size_t size) const {
    for (;;) {
        const ssize_t n = ::pread(fd_, out, size, static_cast<off_t>(offset));
        if (n >= 0) return static_cast<std::size_t>(n);
        if (errno != EINTR) throw LoadError(name_ + ": cannot be read: " + std::strerror(errno));
    }
}

nlohmann::json ReadJsonFile(const std::filesystem::path& file) {
    const RegularFile in(file);
    // A file far too large is refused unread; the read stays bounded for one that grows.
    if (in.size() > kMaxJsonFileBytes) throw TooLarge(file.string());
    std::string text;
    char piece[1 << 16];
    while (const std::size_t n = in.ReadAt(text.size(), piece, sizeof piece)) {
        text.append(piece, n);
        if (text.size() > kMaxJsonFileBytes) throw TooLarge(file.string());
    }
    return ParseJsonText(text, file.string());
}

}  // namespace gw
