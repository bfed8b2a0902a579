#pragma once
// The garage's colour buttons: saves the colour number for the vehicle under "TruckID"
// and tints the body materials at once, so every part painted with them changes.

#include <vector>

#include "platform/core/color.h"
#include "platform/core/component.h"
#include "platform/render/render_assets.h"

namespace gw {

class ColorPicker : public Component {
  public:
    AssetRef<Material> renk;
    AssetRef<Material> mini;
    std::vector<Color> Colors;

    // A number outside Colors is saved all the same and tints nothing.
    void SetColor(int id);
};

// Sets the material's colour to a colour as the scene writes it (sRGB), if both exist.
void Tint(const AssetRef<Material>& material, const Color& color);

}  // namespace gw
