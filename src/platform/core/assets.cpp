/*
 * Builds the file path of a named asset and finds assets by type and name. A lookup takes a
 * registered or earlier loaded asset first and otherwise runs the type's loader.
 */
#include "platform/core/assets.h"

#include <system_error>

#include "platform/core/load_error.h"

namespace gw {

bool AssetFileExists(const std::filesystem::path& file) {
    std::error_code error;
    return std::filesystem::exists(file, error);
}

std::filesystem::path AssetLibrary::FilePath(const char* folder, const std::string& name) const {
    // Asset names are relative paths below their folder; nothing may climb out of it.
    std::filesystem::path relative(name);
    // Where a backslash is no separator, "a\..\b" would be one part and pass the loop below.
    bool safe = !name.empty() && relative.is_relative() && name.find('\\') == std::string::npos;
    for (const auto& part : relative) safe = safe && part != ".." && part != ".";
    if (!safe) throw LoadError("bad asset name \"" + name + "\"");
    return root_ / folder / (name + ".json");
}

std::shared_ptr<void> AssetLibrary::FindErased(std::type_index type, const std::string& name) {
    TypeTable& table = Table(type);
    if (auto it = table.assets.find(name); it != table.assets.end()) return it->second;
    if (!table.loader) return nullptr;
    std::shared_ptr<void> loaded = table.loader(*this, name);
    // A null result is not stored, so the next lookup asks the loader again.
    if (loaded) table.assets[name] = loaded;
    return loaded;
}

}  // namespace gw
