/*
 * Carries a scene's look from authored fields into the Lighting of a draw. The component joins the
 * engine's RenderSystem on Awake and leaves on OnDestroy; the system picks one and calls ApplyTo
 * on a fresh Lighting. Colour fields hold picker colours, so the constructor converts Lighting's
 * linear defaults one way and ApplyTo converts back.
 */
#include "platform/render/render_settings.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/registry.h"
#include "platform/render/authored_color.h"
#include "platform/render/render_system.h"
#include "platform/render/skybox.h"

namespace gw {

RenderSettings::RenderSettings()
    : ambientSkyColor(AuthoredColor(Lighting{}.ambientSky)),
      ambientGroundColor(AuthoredColor(Lighting{}.ambientGround)) {}

RenderSettings* RenderSettings::Active() {
    Engine* engine = Engine::CurrentOrNull();
    RenderSystem* service = engine ? engine->system<RenderSystem>() : nullptr;
    return service ? service->activeSettings() : nullptr;
}

void RenderSettings::ApplyTo(Lighting& lighting) const {
    // With no skybox, or a material that is not a sky, the default sky stays.
    if (skybox && skybox->sky) lighting.sky = *skybox->sky;
    lighting.ambientSky = LinearRgb(ambientSkyColor);
    lighting.ambientGround = LinearRgb(ambientGroundColor);
    // Fog switched off is passed on as density 0.
    lighting.fogDensity = fog ? std::max(fogDensity, 0.0f) : 0.0f;
    // An exposure of 0 or below is raised to 0.01, which keeps the picture from going fully black.
    lighting.exposure = std::max(exposure, 0.01f);
    lighting.shadows.distance = std::max(shadowDistance, 1.0f);
}

std::string RenderSettings::ValidateLoaded() const {
    return CheckSkyMaterial(skybox);
}

void RenderSettings::Awake() {
    if (auto* service = engine().system<RenderSystem>()) service->Add(*this);
}

void RenderSettings::OnDestroy() {
    if (auto* service = engine().system<RenderSystem>()) service->Remove(*this);
}

GW_REGISTER_COMPONENT(RenderSettings) {
    t.field("skybox", &RenderSettings::skybox)
        .field("ambientSkyColor", &RenderSettings::ambientSkyColor)
        .field("ambientGroundColor", &RenderSettings::ambientGroundColor)
        .field("fog", &RenderSettings::fog)
        .field("fogDensity", &RenderSettings::fogDensity)
        .field("exposure", &RenderSettings::exposure)
        .field("shadowDistance", &RenderSettings::shadowDistance);
}

}  // namespace gw
