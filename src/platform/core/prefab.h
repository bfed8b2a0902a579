#pragma once
// A template of objects: the description of one object tree from assets/prefabs/NAME.json,
// copied by Instantiate and by prefab instances in scene files.

#include <string>

#include <nlohmann/json.hpp>

#include "platform/core/assets.h"

namespace gw {

struct Prefab {
    std::string name;
    std::string file;  // for messages
    nlohmann::json spec;
};

template <>
struct AssetTraits<Prefab> {
    static constexpr std::string_view prefix = "prefab";
};

// A sprite is named by a scene and drawn by the UI; its description is data.
struct Sprite {
    std::string name;
    nlohmann::json spec;
};

template <>
struct AssetTraits<Sprite> {
    static constexpr std::string_view prefix = "sprite";
};

// Reads assets/prefabs/NAME.json; throws LoadError for a bad file, null when absent.
std::shared_ptr<Prefab> LoadPrefabFile(AssetLibrary& library, const std::string& name);
// Reads assets/sprites/NAME.json the same way.
std::shared_ptr<Sprite> LoadSpriteFile(AssetLibrary& library, const std::string& name);

}  // namespace gw
