#include "platform/core/prefab.h"

#include "platform/core/json_file.h"
#include "platform/core/load_error.h"

namespace gw {
namespace {

// Asset names are relative paths below their folder; nothing may climb out of it.
bool IsSafeAssetName(const std::string& name) {
    if (name.empty() || name.front() == '/') return false;
    std::filesystem::path p(name);
    for (const auto& part : p) {
        if (part == ".." || part == ".") return false;
    }
    return name.find('\\') == std::string::npos;
}

std::filesystem::path AssetFile(AssetLibrary& library, const char* folder,
                                const std::string& name) {
    if (!IsSafeAssetName(name)) throw LoadError("bad asset name \"" + name + "\"");
    return library.root() / folder / (name + ".json");
}

}  // namespace

std::shared_ptr<Prefab> LoadPrefabFile(AssetLibrary& library, const std::string& name) {
    std::filesystem::path file = AssetFile(library, "prefabs", name);
    if (!std::filesystem::exists(file)) return nullptr;
    auto prefab = std::make_shared<Prefab>();
    prefab->name = name;
    prefab->file = file.string();
    prefab->spec = ReadJsonFile(file);
    if (!prefab->spec.is_object()) throw LoadError(prefab->file + ": a prefab is one object");
    return prefab;
}

std::shared_ptr<Sprite> LoadSpriteFile(AssetLibrary& library, const std::string& name) {
    std::filesystem::path file = AssetFile(library, "sprites", name);
    if (!std::filesystem::exists(file)) return nullptr;
    return std::make_shared<Sprite>(Sprite{name, ReadJsonFile(file)});
}

}  // namespace gw
