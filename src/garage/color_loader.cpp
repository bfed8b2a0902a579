/*
 * Reads the saved colour number at creation and tints the body material with it.
 */
#include "garage/color_loader.h"

#include "garage/color_picker.h"
#include "garage/garage_keys.h"
#include "platform/core/engine.h"
#include "platform/core/registry.h"
#include "platform/prefs/prefs.h"

namespace gw {

void ColorLoader::Start() {
    const int colour = engine().prefs().GetInt(keys::kTruckColor + CarID);
    // Both limits apply: a saved 8 is refused even with ten Colors, and a saved 6 is refused with
    // five.
    if (colour < kColours && InRange(colour, Colors.size())) Tint(mat, Colors[colour]);
}

GW_REGISTER_COMPONENT(ColorLoader) {
    t.field("Colors", &ColorLoader::Colors)
        .field("mat", &ColorLoader::mat)
        .field("CarID", &ColorLoader::CarID);
}

}  // namespace gw
