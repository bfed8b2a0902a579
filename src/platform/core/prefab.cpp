/*
 * Reads prefab and sprite descriptions from the asset files and keeps them as JSON, leaving their
 * fields for later readers to interpret. An absent file gives null, while one that exists but
 * cannot be parsed throws, so callers can tell the two apart.
 */
#include "platform/core/prefab.h"

#include "platform/core/json_file.h"
#include "platform/core/load_error.h"

namespace gw {

std::shared_ptr<Prefab> LoadPrefabFile(AssetLibrary& library, const std::string& name) {
    std::filesystem::path file = library.FilePath("prefabs", name);
    if (!AssetFileExists(file)) return nullptr;
    auto prefab = std::make_shared<Prefab>();
    prefab->name = name;
    prefab->file = file.string();
    prefab->spec = ReadJsonFile(file);
    if (!prefab->spec.is_object()) throw LoadError(prefab->file + ": a prefab is one object");
    return prefab;
}

std::shared_ptr<Sprite> LoadSpriteFile(AssetLibrary& library, const std::string& name) {
    std::filesystem::path file = library.FilePath("sprites", name);
    if (!AssetFileExists(file)) return nullptr;
    return std::make_shared<Sprite>(Sprite{name, ReadJsonFile(file)});
}

}  // namespace gw
