/*
 * Saves a colour number for the shown vehicle and tints two materials with it. SetColor does not
 * touch the mark: LateUpdate reads the number back from the store and moves the mark when it
 * differs from the last one placed.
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
    if (material) material->color = LinearColor(color);
}

void ColorPicker::SetColor(int id) {
    Prefs& prefs = engine().prefs();
    prefs.SetInt(VehicleKey(keys::kTruckColor, prefs.GetInt(keys::kTruckID)), id);
    if (!InRange(id, Colors.size())) return;
    Tint(mini, Colors[id]);
    Tint(renk, Colors[id]);
}

void ColorPicker::LateUpdate() {
    MarkChosen();
}

void ColorPicker::MarkChosen() {
    if (!chosenMark) return;
    const Prefs& prefs = engine().prefs();
    const int chosen = prefs.GetInt(VehicleKey(keys::kTruckColor, prefs.GetInt(keys::kTruckID)));
    // `marked_` starts at -1, so the first pass places the mark for a saved number of 0 or more;
    // later passes leave the layout alone until the number changes.
    if (chosen == marked_) return;
    marked_ = chosen;
    const UIRect* swatch = InRange(chosen, swatches.size()) ? swatches[chosen].get() : nullptr;
    chosenMark->gameObject().SetActive(swatch != nullptr);
    if (!swatch) return;
    // Centred on the swatch, both pinned to the same point of the row.
    UIRect& mark = *chosenMark;
    mark.anchorMin = swatch->anchorMin;
    mark.anchorMax = swatch->anchorMax;
    // Positions refer to pivots, so the swatch's offset to its centre is added and the mark's is
    // taken off. A swatch at x 100, 40 wide with pivot 0, has its centre at 120; a mark 60 wide
    // with pivot 0 then goes to 90.
    mark.anchoredPosition = swatch->anchoredPosition +
                            (glm::vec2(0.5f) - swatch->pivot) * swatch->sizeDelta -
                            (glm::vec2(0.5f) - mark.pivot) * mark.sizeDelta;
}

GW_REGISTER_COMPONENT(ColorPicker) {
    t.field("renk", &ColorPicker::renk)
        .field("mini", &ColorPicker::mini)
        .field("Colors", &ColorPicker::Colors)
        .field("swatches", &ColorPicker::swatches)
        .field("chosenMark", &ColorPicker::chosenMark);
    t.op("SetColor", &ColorPicker::SetColor);
}

}  // namespace gw
