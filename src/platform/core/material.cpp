/*
 * Gets and sets a material's textures by property, and builds a material from its JSON file. The
 * loader starts from Material's defaults and overwrites only the keys the file gives; a key it
 * does not know is an error, and textures cannot come from the file.
 */
#include "platform/core/material.h"

#include "platform/core/json_file.h"
#include "platform/core/json_values.h"
#include "platform/core/load_error.h"

namespace gw {

std::shared_ptr<Texture> Material::GetTexture(const std::string& property) const {
    auto it = textures.find(property);
    return it == textures.end() ? nullptr : it->second;
}

void Material::SetTexture(const std::string& property, std::shared_ptr<Texture> texture) {
    textures[property] = std::move(texture);
}

std::shared_ptr<Material> LoadMaterialFile(AssetLibrary& library, const std::string& name) {
    // Checked before the name is joined to the path: "../x" throws here rather than reaching
    // outside the materials directory.
    if (name.empty() || name.find('/') != std::string::npos || name.find('.') == 0) {
        throw LoadError("bad material name \"" + name + "\"");
    }
    std::filesystem::path file = library.root() / "materials" / (name + ".json");
    if (!std::filesystem::exists(file)) return nullptr;
    // Read outside the try: ReadJsonFile's errors already start with the file, and the catch below
    // would name it twice.
    Json spec = ReadJsonFile(file);
    auto material = std::make_shared<Material>();
    material->name = name;
    try {
        if (!spec.is_object()) throw LoadError("a material is one object");
        for (auto& [key, value] : spec.items()) {
            if (key == "shader")
                material->shader = ReadString(value);
            else if (key == "color")
                material->color = ReadColor(value);
            else if (key == "smoothness")
                material->smoothness = ReadFloat(value);
            else if (key == "metallic")
                material->metallic = ReadFloat(value);
            else if (key == "pattern")
                material->pattern = ReadString(value);
            else
                throw LoadError("unknown key \"" + key + "\"");
        }
    } catch (const LoadError& e) {
        throw LoadError(file.string() + ": " + e.what());
    }
    return material;
}

}  // namespace gw
