/*
 * Feeds a directional light into the scene's lighting and makes a point light switch its lamp
 * mesh. Awake() splits the two: directional lights register with the RenderSystem, while point
 * lights only show or hide the MeshRenderer beside them.
 */
#include "platform/render/light.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/registry.h"
#include "platform/render/authored_color.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_system.h"

namespace gw {

Light::Light() : color(AuthoredColor(SunLight{}.color)) {}

void Light::ApplyTo(Lighting& lighting) const {
    lighting.sun.direction = transform().forward();
    lighting.sun.color = LinearRgb(color);
    lighting.sun.intensity = std::max(intensity, 0.0f);
    // The light can turn shadows off but not on: settings that already disable them stay disabled.
    lighting.shadows.enabled = lighting.shadows.enabled && shadows;
}

void Light::Awake() {
    if (type == LightType::Point) {
        ShowLamp(enabled());  // a lamp that starts off is dark from the first frame
        return;
    }
    if (auto* service = engine().system<RenderSystem>()) service->Add(*this);
}

void Light::OnEnable() {
    ShowLamp(true);
}

void Light::OnDisable() {
    ShowLamp(false);
}

// Does nothing for directional lights or when the object has no MeshRenderer.
void Light::ShowLamp(bool on) {
    if (type != LightType::Point) return;
    if (auto* lamp = GetComponent<MeshRenderer>()) lamp->SetEnabled(on);
}

// Does not look at the type, so a light whose type changed after Awake() is still removed.
void Light::OnDestroy() {
    if (auto* service = engine().system<RenderSystem>()) service->Remove(*this);
}

GW_REGISTER_COMPONENT(Light) {
    t.field("type", &Light::type)
        .field("color", &Light::color)
        .field("intensity", &Light::intensity)
        .field("shadows", &Light::shadows);
}

}  // namespace gw
