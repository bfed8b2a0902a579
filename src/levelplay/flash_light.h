#pragma once
// The machine's guide light: while it is active and has a target, the indicator lamps on
// the side of the machine nearer to the target blink at a steady rate; the other side's
// lamps, and all of them while there is nothing to point at, stay dark. Which side is
// nearer is read in the machine's own frame: a target at x < 0 is on the left.

#include <vector>

#include "platform/core/assets.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"

namespace gw {

class FlashLight : public Component {
  public:
    Handle<Transform> tTarget;
    bool isActive = false;
    std::vector<Handle<MeshRenderer>> leftLamps;
    std::vector<Handle<MeshRenderer>> rightLamps;
    AssetRef<Material> litMaterial;
    AssetRef<Material> unlitMaterial;
    float flashesPerSecond = 1.5f;
    float litShare = 0.5f;  // of each flash, from its start

    void Awake() override;
    void Update() override;

  private:
    enum class Side { None, Left, Right };

    Side NearerSide() const;
    void Show(const std::vector<Handle<MeshRenderer>>& lamps, bool lit);

    Side side_ = Side::None;
    float phase_ = 0;  // of the current flash, 0..1
};

}  // namespace gw
