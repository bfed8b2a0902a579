/*
 * Looks textures up by name straight from the view, which the map's transparent comparison allows;
 * a key string is built only when a property is first declared.
 */
#include "platform/render/material.h"

namespace gw {

Texture* Material::GetTexture(std::string_view property) const {
    auto found = textures.find(property);
    return found == textures.end() ? nullptr : found->second.get();
}

void Material::SetTexture(std::string_view property, std::shared_ptr<Texture> texture) {
    auto found = textures.find(property);
    if (found == textures.end()) {
        textures.emplace(std::string(property), std::move(texture));
    } else {
        found->second = std::move(texture);
    }
}

}  // namespace gw
