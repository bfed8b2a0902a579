#include "platform/core/json_file.h"

#include <fstream>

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

}  // namespace

nlohmann::json ParseJsonText(std::string_view text, const std::string& where) {
    if (std::size_t at = TooDeepAt(text); at != std::string_view::npos) {
        throw LoadError(where + ": nested deeper than " + std::to_string(kMaxJsonDepth) +
                        " levels at byte " + std::to_string(at));
    }
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        throw LoadError(where + ": not valid JSON at byte " + std::to_string(e.byte) + ": " +
                        e.what());
    } catch (const nlohmann::json::exception& e) {
        // A number beyond a double's range ends the reader with out_of_range.
        throw LoadError(where + ": not valid JSON: " + e.what());
    }
}

nlohmann::json ReadJsonFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw LoadError(file.string() + ": cannot be read");
    // Read in pieces up to the limit: a device or a pipe has no size to ask for first.
    std::string text;
    char piece[1 << 16];
    while (in.read(piece, sizeof piece) || in.gcount() > 0) {
        text.append(piece, static_cast<std::size_t>(in.gcount()));
        if (text.size() > kMaxJsonFileBytes) {
            throw LoadError(file.string() + ": larger than " +
                            std::to_string(kMaxJsonFileBytes >> 20) + " MiB, not read");
        }
    }
    if (in.bad()) throw LoadError(file.string() + ": cannot be read");
    return ParseJsonText(text, file.string());
}

}  // namespace gw
