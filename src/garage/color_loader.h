#pragma once
// On a machine: tints its body material with the colour saved for vehicle CarID when the
// machine is created. Only colours 0 to 7 exist; any other saved number leaves it as it is.

#include <string>
#include <vector>

#include "platform/core/color.h"
#include "platform/core/component.h"
#include "platform/render/render_assets.h"

namespace gw {

class ColorLoader : public Component {
  public:
    std::vector<Color> Colors;
    AssetRef<Material> mat;
    std::string CarID;

    static constexpr int kColours = 8;

    void Start() override;
};

}  // namespace gw
