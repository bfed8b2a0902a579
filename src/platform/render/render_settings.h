#pragma once
// The look of a scene beyond its lights: the sky, soft ambient light from the sky above and
// the ground below, haze over distance, the overall exposure and how far shadows reach.
// Each scene carries its own (the first enabled one on an active object counts), so a sky
// changed at run time lasts until the next scene load. Without one, a scene has a clear
// blue sky, sunny ambient light and a light haze.

#include "platform/core/color.h"
#include "platform/core/component.h"
#include "platform/render/lighting.h"
#include "platform/render/render_assets.h"

namespace gw {

class RenderSettings : public Component {
  public:
    AssetRef<Material> skybox;  // a sky material ("shader": "sky"); none: the default sky
    Color ambientSkyColor;      // colours as a colour picker writes them
    Color ambientGroundColor;
    bool fog = true;
    float fogDensity = Lighting{}.fogDensity;  // per metre
    float exposure = Lighting{}.exposure;
    float shadowDistance = ShadowSettings{}.distance;  // metres around the view's focus

    RenderSettings();
    // The settings of the loaded scenes; null when none has any (the defaults hold).
    static RenderSettings* Active();
    void ApplyTo(Lighting& lighting) const;
    std::string ValidateLoaded() const override;

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace gw
