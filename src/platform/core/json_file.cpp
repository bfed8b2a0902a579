#include "platform/core/json_file.h"

#include <fstream>
#include <sstream>

#include "platform/core/load_error.h"

namespace gw {

nlohmann::json ReadJsonFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw LoadError(file.string() + ": cannot be read");
    std::stringstream text;
    text << in.rdbuf();
    try {
        return nlohmann::json::parse(text.str());
    } catch (const nlohmann::json::parse_error& e) {
        throw LoadError(file.string() + ": not valid JSON at byte " + std::to_string(e.byte) +
                        ": " + e.what());
    }
}

}  // namespace gw
