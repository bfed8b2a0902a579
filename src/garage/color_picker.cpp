/*
 * Saves the picked colour for the current vehicle and repaints both body materials through Tint,
 * which ColorLoader also uses to restore a saved colour.
 */
#include "garage/color_picker.h"

#include "garage/garage_keys.h"
#include "platform/core/engine.h"
#include "platform/core/registry.h"
#include "platform/prefs/prefs.h"
#include "platform/render/authored_color.h"
#include "platform/render/material.h"

namespace gw {

void Tint(const AssetRef<Material>& material, const Color& color) {
    // The conversion happens here, so callers pass the scene's colour unconverted; converting it
    // twice would darken it.
    if (material) material->color = LinearColor(color);
}

void ColorPicker::SetColor(int id) {
    Prefs& prefs = engine().prefs();
    prefs.SetInt(VehicleKey(keys::kTruckColor, prefs.GetInt(keys::kTruckID)), id);
    if (!InRange(id, Colors.size())) return;
    Tint(mini, Colors[id]);
    Tint(renk, Colors[id]);
}

GW_REGISTER_COMPONENT(ColorPicker) {
    t.field("renk", &ColorPicker::renk)
        .field("mini", &ColorPicker::mini)
        .field("Colors", &ColorPicker::Colors);
    t.op("SetColor", &ColorPicker::SetColor);
}

}  // namespace gw
