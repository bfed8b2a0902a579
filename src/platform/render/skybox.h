#pragma once
// A sky of the camera's own, instead of the scene's (RenderSettings), for cameras that clear
// to the sky. The material must be a sky material ("shader": "sky").

#include "platform/core/component.h"
#include "platform/render/render_assets.h"

namespace gw {

class Skybox : public Component {
  public:
    AssetRef<Material> material;

    // Null without a material.
    const SkyMaterial* sky() const;
    std::string ValidateLoaded() const override;
};

// The complaint about a material that should be a sky and is not; empty when it is fine.
std::string CheckSkyMaterial(const AssetRef<Material>& material);

}  // namespace gw
