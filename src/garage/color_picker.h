#pragma once
// The garage's colour buttons: saves the colour number for the vehicle under "TruckID"
// and tints the body materials at once, so every part painted with them changes. A mark
// behind the swatches rings the one of the shown machine's saved colour.

#include <vector>

#include "platform/core/color.h"
#include "platform/core/component.h"
#include "platform/render/render_assets.h"
#include "platform/ui/ui_rect.h"

namespace gw {

class ColorPicker : public Component {
  public:
    AssetRef<Material> renk;
    AssetRef<Material> mini;
    std::vector<Color> Colors;
    // The colour buttons in colour order, and the mark set behind the chosen one; the
    // mark is hidden while the saved colour has no button.
    std::vector<Handle<UIRect>> swatches;
    Handle<UIRect> chosenMark;

    // A number outside Colors is saved all the same and tints nothing.
    void SetColor(int id);

    // The mark follows the saved colour also when the shown machine changes.
    void LateUpdate() override;

  private:
    void MarkChosen();

    int marked_ = -1;
};

// Sets the material's colour to a colour as the scene writes it (sRGB), if both exist.
void Tint(const AssetRef<Material>& material, const Color& color);

}  // namespace gw
