#pragma once
// Paints a machine built from a shared model with its own material: when the machine is
// created, every renderer below this object that draws with `from` draws with `to`. The
// player's machines swap the model's yellow for the body paint the garage tints, so a
// parked machine of the same model keeps its yellow.

#include "platform/core/component.h"
#include "platform/render/render_assets.h"

namespace gw {

class MaterialSwap : public Component {
  public:
    AssetRef<Material> from;
    AssetRef<Material> to;

    void Awake() override;
};

}  // namespace gw
