/*
 * Hands out the sky part of the camera's material, or null without one, and lets validation
 * complain only about a material that is set but is not a sky.
 */
#include "platform/render/skybox.h"

#include "platform/core/registry.h"

namespace gw {

std::string CheckSkyMaterial(const AssetRef<Material>& material) {
    if (!material || material->sky) return {};
    return "material \"" + material.name + "\" is not a sky material (\"shader\": \"sky\")";
}

const SkyMaterial* Skybox::sky() const {
    return material && material->sky ? &*material->sky : nullptr;
}

std::string Skybox::ValidateLoaded() const {
    return CheckSkyMaterial(material);
}

GW_REGISTER_COMPONENT(Skybox) {
    t.field("material", &Skybox::material);
}

}  // namespace gw
